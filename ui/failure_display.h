#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace kinji {

// Shows a failure's text to the user; the default is the window's error box.
using FailureDisplay = std::function<void(const QString& text)>;

// A modal error box with a stop icon, one OK button and the text as it is (never read as markup),
// titled with the program file's name. A window keeps one box as its child and shows it again.
void ShowErrorBox(QWidget* window, const QString& text);

// Replaces the display (tests record instead of opening a modal box); an empty one restores the
// error box. Returns the previous one.
FailureDisplay SetFailureDisplay(FailureDisplay display);

// Shows the text on the current display, the error box of the window unless one was set.
void ShowFailureText(QWidget* window, const QString& text);

}  // namespace kinji
