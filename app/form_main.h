#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/form_controls.h"
#include "app/form_face.h"
#include "app/zahyou_description.h"
#include "graph/zahyou_frame.h"

namespace kinji {

// The program's one window: its controls as the program sees them, the coordinate frame of the
// graph area and the event handlers, with the events of the controls wired to them. A face builds
// its widgets from the controls, shows them and passes the user's actions to them; constructing
// the window assigns FormMain, and the face runs FormCreate once its widgets are laid out.
class TFormMain : public ZahyouFrame {
  public:
    explicit TFormMain(TFormFace& face);
    ~TFormMain();
    TFormMain(const TFormMain&) = delete;
    TFormMain& operator=(const TFormMain&) = delete;

    const std::string Caption{"　近似多項式"};

    TPanel PanelMain;
    TImage ImageZahyou{"グラフ"};
    TPanel PanelOne{"１目盛を　　 ドットに 変更"};
    TEdit EditOne{"100", "１目盛を … ドットに"};
    TPanel PanelGenten{"　原点を 変更"};
    TButton ButtonGenten{"変更", "原点を 変更"};
    TPanel PanelByouga{"　近似多項式（ｎ＝　 ）のグラフを描きました。ｎ＝　　　にして　描く"};
    TButton ButtonByouga{"描く"};
    TPanel PanelClose;
    TButton ButtonClose{"終了"};
    TPanel PanelKansuu;
    TPanel PanelSentaku;
    TComboBox ComboBoxKansuu{{" "}, "関数を選んでください"};
    TButton ButtonOne{"変更", "１目盛を 変更"};
    TPanel PanelG;
    TEdit EditKousuu{"1", "ｎ＝"};
    TUpDown UpDownKousuu{EditKousuu, 0, 9, 1};
    TLabel LabelKousuu{"ｎ＝ 1"};

    // A control that takes the input focus, and its name.
    struct TTabStop {
        std::string_view Name;
        const TControl* Control;
    };
    // The controls in the order Tab moves the focus through them; the graph area takes it only
    // while enabled.
    std::array<TTabStop, 8> TabOrder() const;

    // The control that holds the input focus, none until the face reports one.
    const TControl* ActiveControl() const { return activeControl_; }
    // The user, as the face reports it: the focus has moved to a control of the window (not to an
    // error box or another program: coming back from those is no move). Leaving the graduation
    // field for another control applies the graduation.
    void FocusEntered(const TControl& control);
    // Set by the face: the active control has changed (the window moves the focus itself in the
    // origin mode).
    std::function<void()> OnActiveControlChange;

    // Event handlers; each runs its command through RunCommand.
    void ButtonCloseClick();
    void FormCreate();
    void ButtonByougaClick();
    void ButtonGentenClick();
    void ImageZahyouMouseMove(std::int32_t x, std::int32_t y);
    void ImageZahyouMouseDown();
    void ImageZahyouKeyDown(TKey key, bool shift);
    void ButtonOneClick();
    void ComboBoxKansuuChange();

    Canvas& ZahyouCanvas() override { return face_.ZahyouCanvas(); }

  protected:
    std::int32_t ZahyouWidth() const override { return face_.ZahyouWidth(); }
    std::int32_t ZahyouHeight() const override { return face_.ZahyouHeight(); }
    std::string MemoriText() const override { return EditOne.Text(); }

  private:
    void WireEvents();
    // Runs a command, then describes the graph area as the command left it.
    void Run(const std::function<void()>& command);
    void DescribeZahyou(const std::string& failure);
    // The drawing steps of the commands, each noting what the picture then shows.
    void RedrawZahyou();
    void AddKansuu();
    void AddKinji();
    void MoveGenten(std::int32_t x, std::int32_t y);
    // The origin mode: the graph area enabled takes the focus; disabled, it gives the focus to
    // the origin button if it had it.
    void SetFollowing(bool following);

    TFormFace& face_;
    const TControl* activeControl_ = nullptr;
    // What the picture shows: its grid and curves.
    TZahyouScene shown_;
    // Where the origin was when the origin mode began.
    std::pair<std::int32_t, std::int32_t> gentenBefore_;
};

// The program's window, reached from every command.
extern TFormMain* FormMain;

}  // namespace kinji
