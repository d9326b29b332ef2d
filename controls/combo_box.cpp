#include "controls/combo_box.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace kinji {

namespace {

// Gives the drop-down list's rows a fixed height and leaves their painting to the style's own
// delegate: a style sizes its rows by its font metrics and ignores the size-hint role.
class FixedHeightDelegate : public QAbstractItemDelegate {
  public:
    FixedHeightDelegate(QAbstractItemDelegate* painter, int height, QObject* parent)
        : QAbstractItemDelegate(parent), painter_(painter), height_(height) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter_->paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {painter_->sizeHint(option, index).width(), height_};
    }

  private:
    QAbstractItemDelegate* painter_;
    int height_;
};

}  // namespace

ComboBox::ComboBox(QWidget* parent, QRect geometry, int itemHeight) : QComboBox(parent) {
    setGeometry(geometry);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    view()->setItemDelegate(new FixedHeightDelegate(view()->itemDelegate(), itemHeight, this));
    setCompleter(nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
}

// Alt+Down and F4 still open the list, and Ctrl with an arrow goes to the field. With Shift an
// arrow steps as without it: Qt's own step would go from its current row, not the window's.
void ComboBox::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers held =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    int delta = 0;
    if (held == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Up:
            case Qt::Key_PageUp:
                delta = -1;
                break;
            case Qt::Key_Down:
            case Qt::Key_PageDown:
                delta = 1;
                break;
            default:
                break;
        }
    }
    if (delta == 0) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    if (OnStep) OnStep(delta);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus()) {
        QComboBox::wheelEvent(event);
    } else {
        event->ignore();
    }
}

}  // namespace kinji
