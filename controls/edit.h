#pragma once

#include <QLineEdit>
#include <functional>

namespace kinji {

// A text field that reports when the input focus moves from it to another control of the
// window (not when the whole window loses the focus, as it does while an error box is shown).
// QLineEdit's editingFinished fires on Return too, and on a focus loss only after a change.
class Edit : public QLineEdit {
  public:
    Edit(QWidget* parent, QRect geometry, const QString& text);

    std::function<void()> OnExit;

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace kinji
