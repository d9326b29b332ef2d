#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/form_main.h"
#include "controls/announcer.h"
#include "controls/combo_box.h"
#include "controls/panel.h"
#include "controls/up_down.h"
#include "controls/zahyou_image.h"

namespace kinji {

// The window in Qt: the widgets of the window's controls at their layout positions. Each widget
// shows what its control in Form holds and passes the user's actions to it; the window builds
// its widgets, then runs Form's FormCreate.
class FormMainWindow : public QWidget, public TFormFace {
  public:
    FormMainWindow();
    ~FormMainWindow() override;

    TFormMain Form{*this};

    // Widgets, owned through Qt's parent chain.
    Panel* PanelMain;
    ZahyouImage* ImageZahyou;
    Panel* PanelOne;
    QLineEdit* EditOne;
    Panel* PanelGenten;
    QPushButton* ButtonGenten;
    Panel* PanelByouga;
    QPushButton* ButtonByouga;
    Panel* PanelClose;
    QPushButton* ButtonClose;
    Panel* PanelKansuu;
    Panel* PanelSentaku;
    ComboBox* ComboBoxKansuu;
    QPushButton* ButtonOne;
    Panel* PanelG;
    QLineEdit* EditKousuu;
    UpDown* UpDownKousuu;
    QLabel* LabelKousuu;
    // Speaks to a screen reader what each of the user's commands changed in the picture.
    Announcer* AnnouncerZahyou;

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
    // Runs one of the user's actions, then tells what it changed; the description after a failure
    // box. An action that another one sets off is told with it.
    void Act(const std::function<void()>& action, TTell tell = TTell::Changes);
    // The widget of a control, and the control (one that takes the focus) whose widget holds a
    // widget.
    QWidget* WidgetOf(const TControl* control) const;
    const TControl* ControlHolding(const QWidget* widget) const;
    void ShowControls();
    void ShowControl(const TControl& control, QWidget* widget);
    void ShowPanel(const TPanel& control, Panel* panel, const QString& caption);
    void ShowComboBoxKansuu();

    std::map<const TControl*, QWidget*> widgets_;
    // The active control as the widgets last showed it.
    const TControl* shownActiveControl_ = nullptr;
    bool acting_ = false;
    bool failureShown_ = false;
};

// The top-left corner that centres a window's outer frame of the given size on the desktop.
QPoint CentredFramePosition(const QRect& desktop, const QSize& frame);

}  // namespace kinji
