#pragma once

#include <QLineEdit>
#include <QWidget>
#include <cstdint>

class QToolButton;

namespace kinji {

// A spin control attached to a field: a 16-bit position shown in the field and held within
// minimum and maximum, no wrap-around. The position is read from the field when it is asked
// for: a number within the range becomes the position; any other text leaves the previous one.
// QSpinBox joins field and arrows into one control and refuses out-of-range typing at once.
class UpDown : public QWidget {
  public:
    UpDown(QWidget* parent, QRect geometry, QLineEdit* associate, std::int16_t min,
           std::int16_t max, std::int16_t position);

    std::int16_t Position();
    void SetPosition(int position);
    void SetMax(std::int16_t max);
    // One step up (+1) or down (-1), as the arrows and the field's arrow keys do.
    void Step(int delta);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* associate_;
    QToolButton* up_;
    QToolButton* down_;
    std::int16_t min_;
    std::int16_t max_;
    std::int16_t position_ = 0;
};

}  // namespace kinji
