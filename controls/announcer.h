#pragma once

#include <QLabel>
#include <QString>

namespace kinji {

// A line that a screen reader speaks each time it is said: a label of no size, hidden until it
// is said, that screen readers know as a notification. Orca speaks a notification when it is
// shown, so each text is set while the label is hidden and the label is then shown again. Nothing
// of it is drawn.
class Announcer : public QLabel {
  public:
    explicit Announcer(QWidget* parent);

    // Says the text once the events already posted are handled, so that a screen reader reads
    // first the control that the same action focused, then this: the later speech cuts the
    // earlier short. While another window is active (a failure box), or a box is open, the text
    // waits until the window is active again, when the screen reader has read the control that
    // has the focus; a text said meanwhile takes its place.
    void Say(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SayNow();

    QString waiting_;
};

}  // namespace kinji
