#include "controls/combo_box.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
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
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus()) {
        QComboBox::wheelEvent(event);
    } else {
        event->ignore();
    }
}

}  // namespace kinji
