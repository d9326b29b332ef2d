#pragma once

#include <QComboBox>
#include <functional>

namespace kinji {

// An editable drop-down list. A user's pick selects its entry; a user's typing leaves no entry
// selected (ItemIndex -1). Both run OnChange; changes made by the program run nothing. QComboBox
// itself keeps the last pick as its current index while the user types. A wheel notch passing over
// the list changes nothing: the wheel neither focuses it nor picks an entry unless it has the
// focus.
class ComboBox : public QComboBox {
  public:
    // The drop-down list's rows are itemHeight pixels high.
    ComboBox(QWidget* parent, QRect geometry, int itemHeight);

    int ItemIndex() const { return typed_ ? -1 : currentIndex(); }
    void SetItemIndex(int index);

    std::function<void()> OnChange;

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    void Changed(bool typed);

    bool typed_ = false;
};

}  // namespace kinji
