#pragma once

#include <QLineEdit>
#include <QWidget>
#include <functional>

class QToolButton;

namespace kinji {

// The position of a spin control and its range, as the program keeps them.
struct UpDownValue {
    int Minimum = 0;
    int Maximum = 0;
    int Position = 0;
};

// The arrows of a spin control attached to a field. The arrows and the field's Up and Down keys
// report one step up (+1) or down (-1); the position itself is kept by the program and shown in
// the field. QSpinBox would join field and arrows into one control and refuse out-of-range typing
// at once. To a screen reader the field is the spin button (see controls/accessible.h).
class UpDown : public QWidget {
  public:
    // A held arrow repeats after repeatDelay, then every repeatInterval milliseconds.
    UpDown(QWidget* parent, QRect geometry, QLineEdit* associate, int repeatDelay,
           int repeatInterval);

    std::function<void(int delta)> OnStep;
    // Asked whenever a screen reader reads the control.
    std::function<UpDownValue()> OnValue;

    void Step(int delta) {
        if (OnStep) OnStep(delta);
    }
    UpDownValue Value() const { return OnValue ? OnValue() : UpDownValue(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* associate_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace kinji
