#include "controls/combo_box.h"

#include <QLineEdit>

namespace kinji {

ComboBox::ComboBox(QWidget* parent, QRect geometry) : QComboBox(parent) {
    setGeometry(geometry);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this] { Changed(false); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Changed(true); });
}

void ComboBox::SetItemIndex(int index) {
    typed_ = false;
    setCurrentIndex(index);
}

void ComboBox::Changed(bool typed) {
    typed_ = typed;
    if (OnChange) OnChange();
}

}  // namespace kinji
