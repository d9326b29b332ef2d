#include "controls/up_down.h"

#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

namespace kinji {

UpDown::UpDown(QWidget* parent, QRect geometry, QLineEdit* associate, std::int16_t min,
               std::int16_t max, std::int16_t position)
    : QWidget(parent),
      associate_(associate),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)),
      min_(min),
      max_(max) {
    setGeometry(geometry);
    const int half = geometry.height() / 2;
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setGeometry(0, 0, geometry.width(), half);
    down_->setGeometry(0, half, geometry.width(), geometry.height() - half);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    associate_->installEventFilter(this);
    SetPosition(position);
}

void UpDown::SetPosition(int position) {
    position_ = static_cast<std::int16_t>(std::clamp<int>(position, min_, max_));
    associate_->setText(QString::number(position_));
}

void UpDown::SetMax(std::int16_t max) {
    max_ = max;
    if (position_ > max_) SetPosition(max_);
}

void UpDown::Step(int delta) { SetPosition(Position() + delta); }

std::int16_t UpDown::Position() {
    bool ok = false;
    const int typed = associate_->text().toInt(&ok, 10);
    if (ok && typed >= min_ && typed <= max_) position_ = static_cast<std::int16_t>(typed);
    return position_;
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kinji
