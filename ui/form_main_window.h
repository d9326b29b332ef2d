#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/form_main.h"
#include "app/form_session.h"
#include "controls/announcer.h"
#include "controls/combo_box.h"
#include "controls/panel.h"
#include "controls/sound_player.h"
#include "controls/up_down.h"
#include "controls/zahyou_image.h"

namespace kinji {

// The window in Qt: the widgets of the window's controls at their layout positions. Each widget
// hands the user's actions to the session and shows what the session's state says of its control;
// the window builds its widgets, then starts the session.
class FormMainWindow : public QWidget, public TFormFace {
  public:
    FormMainWindow();
    ~FormMainWindow() override;

    TFormSession Session{*this};
    TFormMain& Form = Session.Form;

    // Widgets, owned through Qt's parent chain.
    Panel* PanelMain = nullptr;
    ZahyouImage* ImageZahyou = nullptr;
    Panel* PanelOne = nullptr;
    QLineEdit* EditOne = nullptr;
    Panel* PanelGenten = nullptr;
    QPushButton* ButtonGenten = nullptr;
    Panel* PanelByouga = nullptr;
    QPushButton* ButtonByouga = nullptr;
    Panel* PanelClose = nullptr;
    QPushButton* ButtonClose = nullptr;
    Panel* PanelKansuu = nullptr;
    Panel* PanelSentaku = nullptr;
    ComboBox* ComboBoxKansuu = nullptr;
    QPushButton* ButtonOne = nullptr;
    Panel* PanelG = nullptr;
    QLineEdit* EditKousuu = nullptr;
    UpDown* UpDownKousuu = nullptr;
    QLabel* LabelKousuu = nullptr;
    // Speaks to a screen reader what each of the user's commands changed in the picture.
    Announcer* AnnouncerZahyou = nullptr;
    // Plays the picture's sound in the hearing mode.
    SoundPlayer* SoundZahyou = nullptr;

    // Opens the window with its frame centred on the desktop.
    void ShowCentred();

    Canvas& ZahyouCanvas() override;
    std::int32_t ZahyouWidth() const override;
    std::int32_t ZahyouHeight() const override;
    void PlacePointer(std::int32_t x, std::int32_t y) override;
    void ShowPicture() override;
    void ShowFailure(const std::string& text) override;
    void Close() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout();
    QWidget* MakeWidget(const TLayoutRow& row, const std::map<std::string_view, QWidget*>& made);
    void CentreFrame();
    void WireEvents();
    void UnwireEvents();
    // Hands one of the user's actions to the session and speaks what it tells; its failure boxes
    // have opened inside it.
    TActed Act(const TAction& action);
    // A key of the hearing mode: its sound played, its words told once the sound has played, and
    // the focus shown where the mode has it.
    void Hear(const THearingKeyDown& key);
    // Alt+T (also with Shift) from the function list's open drop-down, which is a window of its
    // own that the window's shortcuts do not reach: the list closes and the mode begins.
    bool HearFromDropDown(QObject* watched, QEvent* event);
    // The widget of a control by its name, and the name of the control (one that takes the focus)
    // whose widget holds a widget, empty for none.
    QWidget* WidgetOf(std::string_view name) const;
    std::string_view ControlHolding(const QWidget* widget) const;
    void ShowControls();
    void ShowControl(const TControlState& control, const TFormState& state, QWidget* widget);
    void ShowPanel(const TControlState& control, Panel* panel, const QString& caption);
    // The list's entries and selection from the state, and its text.
    void ShowComboBoxKansuu(const TFormState& state, const QString& text);

    // A field's selection as the hearing mode began: a field deselects as it loses the focus, and
    // gets it back as it was when the mode ends.
    struct TKeptSelection {
        QPointer<QWidget> Holder;
        QPointer<QLineEdit> Field;
        int Start = -1;
        int Length = 0;
        bool Backwards = false;
    };
    void KeepSelection();
    void RestoreSelection();

    std::map<std::string_view, QWidget*> widgets_;
    TKeptSelection keptSelection_;
    // The words of a point of the hearing mode, told once its sound has played.
    QTimer* tellLater_ = nullptr;
    QString toTell_;
    // The control that holds the focus as the widgets last showed it.
    std::string_view shownFocus_;
};

// The top-left corner that centres a window's outer frame of the given size on the desktop; a
// frame larger than the desktop starts at its top or left edge.
QPoint CentredFramePosition(const QRect& desktop, const QSize& frame);

}  // namespace kinji
