#pragma once

#include <QWidget>

#include "app/form_layout.h"

namespace kinji {

// The window's alignment of controls (TAlign) for widgets: top, bottom, left and right controls
// take a strip of what is left, in that order and in the order they were created; the client
// control fills the rest. Qt's box layouts would give the window a minimum size and squeeze fixed
// strips when it is smaller; these keep every strip's size and leave the client control what
// remains, down to nothing.

void SetAlign(QWidget* control, TAlign align);

// Places the aligned children of parent within clientRect, then their children in turn.
void AlignControls(QWidget* parent, QRect clientRect);

}  // namespace kinji
