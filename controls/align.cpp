/*
 * Docks a widget's direct children to the edges of a rectangle that shrinks as each one is placed.
 * SetAlign only records the choice as a dynamic property on the control, and AlignControls reads
 * it back later, so a new choice moves nothing until the next AlignControls. Children without the
 * property stay where they are.
 */
#include "controls/align.h"

#include <QVariant>
#include <algorithm>

#include "controls/panel.h"

namespace kinji {

namespace {

constexpr char kAlignProperty[] = "kinjiAlign";

TAlign AlignOf(const QObject* control) {
    const QVariant v = control->property(kAlignProperty);
    return v.isValid() ? static_cast<TAlign>(v.toInt()) : TAlign::alNone;
}

// Takes the control's strip off the free rectangle and returns the control's geometry.
QRect TakeStrip(TAlign align, const QWidget* control, QRect& free) {
    const int w = control->width();
    const int h = control->height();
    QRect strip = free;
    switch (align) {
        case TAlign::alTop:
            strip.setHeight(h);
            free.setTop(free.top() + h);
            break;
        // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 99 free, a control
        // 20 high takes rows 80 to 99 and leaves 0 to 79.
        case TAlign::alBottom:
            strip.setTop(free.bottom() + 1 - h);
            free.setBottom(free.bottom() - h);
            break;
        case TAlign::alLeft:
            strip.setWidth(w);
            free.setLeft(free.left() + w);
            break;
        case TAlign::alRight:
            strip.setLeft(free.right() + 1 - w);
            free.setRight(free.right() - w);
            break;
        // The free rectangle is not reduced here, so two alClient children would get the same
        // area.
        case TAlign::alClient:
        case TAlign::alNone:
            break;
    }
    // A window smaller than its strips leaves them no room, not a negative size.
    strip.setWidth(std::max(strip.width(), 0));
    strip.setHeight(std::max(strip.height(), 0));
    return strip;
}

}  // namespace

void SetAlign(QWidget* control, TAlign align) {
    control->setProperty(kAlignProperty, static_cast<int>(align));
}

void AlignControls(QWidget* parent, QRect clientRect) {
    QRect free = clientRect;
    for (const TAlign align :
         {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        for (QObject* child : parent->children()) {
            auto* control = dynamic_cast<QWidget*>(child);
            if (control == nullptr || AlignOf(control) != align) continue;
            control->setGeometry(TakeStrip(align, control, free));
            // Comes after setGeometry, so that the panel already has its new size.
            if (auto* panel = dynamic_cast<Panel*>(control)) panel->AlignChildren();
        }
    }
}

}  // namespace kinji
