#include "controls/combo_box.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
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
    connect(this, &QComboBox::activated, this, [this] { Changed(false); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Changed(true); });
}

void ComboBox::SetItemIndex(int index) {
    typed_ = false;
    setCurrentIndex(index);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus()) {
        QComboBox::wheelEvent(event);
    } else {
        event->ignore();
    }
}

void ComboBox::Changed(bool typed) {
    typed_ = typed;
    if (OnChange) OnChange();
}

}  // namespace kinji
