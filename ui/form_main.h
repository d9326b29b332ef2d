#pragma once

#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/panel.h"
#include "controls/up_down.h"
#include "controls/zahyou_image.h"
#include "graph/zahyou_frame.h"

namespace kinji {

// The program's one window: the controls, the coordinate frame of the graph area and the
// event handlers. Constructing it assigns FormMain, builds the layout and runs FormCreate.
class TFormMain : public QWidget, public ZahyouFrame {
  public:
    TFormMain();
    ~TFormMain() override;

    // Controls, owned through Qt's parent chain.
    Panel* PanelMain;
    ZahyouImage* ImageZahyou;
    Panel* PanelOne;
    Edit* EditOne;
    Panel* PanelGenten;
    Button* ButtonGenten;
    Panel* PanelByouga;
    Button* ButtonByouga;
    Panel* PanelClose;
    Button* ButtonClose;
    Panel* PanelKansuu;
    Panel* PanelSentaku;
    ComboBox* ComboBoxKansuu;
    Button* ButtonOne;
    Panel* PanelG;
    Edit* EditKousuu;
    UpDown* UpDownKousuu;
    QLabel* LabelKousuu;

    // Event handlers; each runs its command through RunCommand.
    void ButtonCloseClick();
    void FormCreate();
    void ButtonByougaClick();
    void ButtonGentenClick();
    void ImageZahyouMouseMove(QPoint position);
    void ImageZahyouMouseDown();
    void ButtonOneClick();
    void ComboBoxKansuuChange();

    // Opens the window with its frame centred on the desktop.
    void ShowCentred();

    Canvas& ZahyouCanvas() override;

  protected:
    std::int32_t ZahyouWidth() const override;
    std::int32_t ZahyouHeight() const override;
    std::string MemoriText() const override;

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout();
    void CentreFrame();
    void WireEvents();
    void UnwireEvents();
    void Run(const std::function<void()>& command);
};

// The top-left corner that centres a window's outer frame of the given size on the desktop.
QPoint CentredFramePosition(const QRect& desktop, const QSize& frame);

// The program's window, reached from every command.
extern TFormMain* FormMain;

}  // namespace kinji
