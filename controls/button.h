#pragma once

#include <QPushButton>
#include <QTextLayout>

namespace kinji {

// A push button that costs little to repaint: a press paints it twice, down and then up.
// QPushButton lays its caption out again at every paint; this button lays it out once and draws
// it where and as QPainter::drawText draws a centred line, which is what the Fusion style asks.
// It fills its own background with the panels' face colour, which lies under it anyway, so that
// the panel beneath is not repainted with it. Enter presses it when it has the focus, as Space
// does; it is never a default button.
class Button : public QPushButton {
  public:
    Button(QWidget* parent, QRect geometry, const QString& caption);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void LayOutCaption();

    QTextLayout caption_;
};

}  // namespace kinji
