#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/form_controls.h"
#include "app/form_face.h"
#include "app/kinji_memo.h"
#include "app/run_command.h"
#include "app/zahyou_description.h"
#include "graph/curve_trace.h"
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

    const std::string Caption{LayoutRow("FormMain").Caption};

    TPanel PanelMain{LayoutRow("PanelMain")};
    TImage ImageZahyou{LayoutRow("ImageZahyou")};
    TPanel PanelOne{LayoutRow("PanelOne")};
    TEdit EditOne{LayoutRow("EditOne")};
    TPanel PanelGenten{LayoutRow("PanelGenten")};
    TButton ButtonGenten{LayoutRow("ButtonGenten")};
    TPanel PanelByouga{LayoutRow("PanelByouga")};
    TButton ButtonByouga{LayoutRow("ButtonByouga")};
    TPanel PanelClose{LayoutRow("PanelClose")};
    TButton ButtonClose{LayoutRow("ButtonClose")};
    TPanel PanelKansuu{LayoutRow("PanelKansuu")};
    TPanel PanelSentaku{LayoutRow("PanelSentaku")};
    TComboBox ComboBoxKansuu{LayoutRow("ComboBoxKansuu")};
    TButton ButtonOne{LayoutRow("ButtonOne")};
    TPanel PanelG{LayoutRow("PanelG")};
    TEdit EditKousuu{LayoutRow("EditKousuu")};
    // Its range and position as the layout has them; the maximum is raised at start-up.
    TUpDown UpDownKousuu{EditKousuu, 0, 9, 1};
    TLabel LabelKousuu{LayoutRow("LabelKousuu")};

    // Every control made from a row of the layout.
    std::array<const TControl*, 17> Controls() const;

    // The controls in the order Tab moves the focus through them; the graph area takes it only
    // while enabled.
    std::array<const TControl*, 8> TabOrder() const;
    // The control of that name, made from the layout's row of that name; null for none.
    const TControl* ControlNamed(std::string_view name) const;

    // The control that holds the input focus, none until the face reports one.
    const TControl* ActiveControl() const { return activeControl_; }
    // The user, as the face reports it: the focus has moved to a control of the window (not to an
    // error box or another program: coming back from those is no move). Leaving the graduation
    // field for another control applies the graduation.
    void FocusEntered(const TControl& control);
    // Set by the face, which then shows every control as it is now: raised after each change the
    // program makes to what a control shows, and when the active control changes (the window
    // moves the focus itself in the origin mode).
    std::function<void()> OnDisplayChange;
    // The picture as the graph area's description last told it.
    const TZahyouScene& DescribedScene() const { return described_; }
    // What the picture shows now, and where its curves lie in its columns: null for a curve it
    // does not show.
    const TZahyouScene& ShownScene() const { return shown_; }
    const TCurveTrace* ShownKansuuTrace() const;
    const TCurveTrace* ShownKinjiTrace() const;
    // The part of the graph area the picture covers, its width and height: a window grown past
    // the picture shows nothing more.
    std::pair<std::int32_t, std::int32_t> PictureArea();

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
    // The partial sum's values as the last curve drew them.
    TKinjiMemo& KinjiMemo() { return kinjiMemo_; }
    // Works out ahead, while the window waits, the values and pixels of the curve that 描く would
    // draw next.
    void PrepareKinji();

  protected:
    std::int32_t ZahyouWidth() const override { return face_.ZahyouWidth(); }
    std::int32_t ZahyouHeight() const override { return face_.ZahyouHeight(); }
    std::string MemoriText() const override { return EditOne.Text(); }

  private:
    void WireEvents();
    // Runs a command, then describes the graph area as the command left it.
    template <class Command>
    void Run(const Command& command) {
        RunCommand(face_, command, [this](const std::string& failure) { DescribeZahyou(failure); });
    }
    void DescribeZahyou(const std::string& failure);
    // The drawing steps of the commands, each noting what the picture then shows.
    void RedrawZahyou();
    void AddKansuu();
    // RedrawZahyou and AddKansuu, or the picture they drew last put back from the canvas's kept
    // layer when they would draw it again: the same function on the same frame, drawn to its end.
    void RedrawZahyouAndKansuu();
    void AddKinji();
    void MoveGenten(std::int32_t x, std::int32_t y);
    // The origin mode: the graph area enabled takes the focus; disabled, it gives the focus to
    // the origin button if it had it.
    void SetFollowing(bool following);

    TFormFace& face_;
    const TControl* activeControl_ = nullptr;
    // What the picture shows: its grid and curves.
    TZahyouScene shown_;
    // What the description tells: the picture, the origin mode and the last command's failure.
    TZahyouScene described_;
    // Where the origin was when the origin mode began.
    std::pair<std::int32_t, std::int32_t> gentenBefore_;
    // What the canvas's kept layer shows: a function's exact curve on a frame.
    std::optional<TZahyouScene> kept_;
    TKinjiMemo kinjiMemo_;
    // Where the exact curve and the partial sum drawn last lie in the picture's own columns.
    std::optional<TCurveTrace> kansuuTrace_;
    std::optional<TCurveTrace> kinjiTrace_;
};

// The program's window, reached from every command.
extern TFormMain* FormMain;

}  // namespace kinji
