#pragma once

#include <QStaticText>
#include <QString>
#include <QWidget>

namespace kinji {

// A panel: face colour, a raised one-pixel bevel and a one-line caption, centred or starting
// just inside the bevel; its aligned children fill the area inside the bevel.
class Panel : public QWidget {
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
    QRect InsideBevel() const;

    // Laid out once: the panel repaints under its buttons at every press.
    QStaticText caption_;
    QFont captionFont_;
    Qt::Alignment alignment_;
};

}  // namespace kinji
