#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "raster/image_canvas.h"

namespace kinji {

// The graph area: shows its bitmap at the top-left corner, one bitmap pixel on one pixel of the
// screen. The bitmap is created at the first use of the canvas with the area's size at that
// moment and keeps that size in logical pixels; it is drawn at the area's device pixel ratio,
// and when that ratio has changed (the window moved to another screen), the area has the
// canvas draw the same picture again at the new ratio before it shows it. While enabled, the
// area reports pointer moves and button presses; disabled, it ignores the pointer. A QLabel
// would show a QPixmap converted from the bitmap after every command; the area copies the
// bitmap as it is.
class ZahyouImage : public QWidget {
  public:
    ZahyouImage(QWidget* parent, QRect geometry);
    ~ZahyouImage() override;

    ImageCanvas& Canvas();

    // What the picture shows in words, read by a screen reader as the area's description. Set
    // without telling the screen reader: Qt 6.4 sends a change of description with the object in
    // place of the text, and Orca fails on it.
    const QString& Description() const { return description_; }
    void SetDescription(const QString& description) { description_ = description; }

    std::function<void(QPoint)> OnMouseMove;
    std::function<void()> OnMouseDown;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::unique_ptr<ImageCanvas> canvas_;
    QString description_;
};

// The canvas's bitmap as a Qt image at the canvas's ratio, sharing its pixels: valid while the
// canvas draws nothing more.
QImage ImageOf(const ImageCanvas& canvas);

}  // namespace kinji
