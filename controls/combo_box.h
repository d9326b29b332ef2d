#pragma once

#include <QComboBox>

namespace kinji {

// An editable drop-down list whose rows have a fixed height. A wheel notch passing over the list
// changes nothing: the wheel neither focuses it nor picks an entry unless it has the focus
// (QComboBox takes the focus from the wheel and changes its entry even without it).
class ComboBox : public QComboBox {
  public:
    // The drop-down list's rows are itemHeight pixels high.
    ComboBox(QWidget* parent, QRect geometry, int itemHeight);

  protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace kinji
