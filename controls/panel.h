#pragma once

#include <QFrame>
#include <QStaticText>
#include <QString>

namespace kinji {

// A panel: face colour, a raised one-pixel bevel and a one-line caption, centred or starting
// just inside the bevel; its aligned children fill the area inside the bevel. The caption is
// painted by hand because a QLabel child would take part in the panel's alignment and its mouse
// events.
class Panel : public QFrame {
  public:
    Panel(QWidget* parent, QRect geometry, const QString& caption = {},
          Qt::Alignment alignment = Qt::AlignHCenter);

    QString Caption() const { return caption_.text(); }
    void SetCaption(const QString& caption);
    void AlignChildren();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Laid out once: the panel repaints under its buttons at every press.
    QStaticText caption_;
    QFont captionFont_;
    Qt::Alignment alignment_;
};

}  // namespace kinji
