#pragma once

class QLineEdit;

namespace kinji {

class UpDown;

// Tells Qt's accessibility how to present this program's own widgets to a screen reader: a panel
// as a pane named by its caption (a QFrame would be a "frame", which screen readers take for a
// window of its own and leave silent), the function list as a combo box named by its name with its
// text as its value, the graph area as an image with its description, an
// announcer as a notification, and a field with a spin control attached as a spin button with its
// value and its increase and decrease actions.
// Installing it again changes nothing.
void InstallAccessibleFactory();

// Presents the field as the spin button of its spin control.
void MakeSpinButton(QLineEdit* field, UpDown* upDown);

// Presents the field as a text field whose text is read whole.
void MakeTextField(QLineEdit* field);

}  // namespace kinji
