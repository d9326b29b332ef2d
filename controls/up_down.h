#pragma once

#include <QLineEdit>
#include <QWidget>
#include <functional>

class QToolButton;

namespace kinji {

// The arrows of a spin control attached to a field. The arrows and the field's Up and Down keys
// report one step up (+1) or down (-1); the position itself is kept by the program and shown in
// the field. QSpinBox would join field and arrows into one control and refuse out-of-range typing
// at once.
class UpDown : public QWidget {
  public:
    UpDown(QWidget* parent, QRect geometry, QLineEdit* associate);

    std::function<void(int delta)> OnStep;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Step(int delta) const {
        if (OnStep) OnStep(delta);
    }

    QLineEdit* associate_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace kinji
