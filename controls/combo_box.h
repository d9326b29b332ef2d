#pragma once

#include <QComboBox>
#include <functional>

namespace kinji {

// An editable drop-down list whose rows have a fixed height. Its field is plain text: typing
// never completes an entry, and neither Return nor leaving the field picks the entry whose text
// it holds (QComboBox does both). The arrow and page keys report a step through the list, which
// the program takes. A wheel notch passing over the list changes nothing: the wheel neither
// focuses it nor picks an entry unless it has the focus (QComboBox takes the focus from the wheel
// and changes its entry even without it).
class ComboBox : public QComboBox {
  public:
    // The drop-down list's rows are itemHeight pixels high.
    ComboBox(QWidget* parent, QRect geometry, int itemHeight);

    // One entry down (+1) or up (-1).
    std::function<void(int delta)> OnStep;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace kinji
