#pragma once

#include <QWidget>

namespace kinji {

// Alignment of a control in its parent's client area, as the window's panels are laid out:
// top, bottom, left and right controls take a strip of what is left, in that order and in the
// order they were created; the client control fills the rest. Qt's box layouts would give the
// window a minimum size and squeeze fixed strips when it is smaller; these keep every strip's size
// and leave the client control what remains, down to nothing.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

void SetAlign(QWidget* control, TAlign align);

// Places the aligned children of parent within clientRect, then their children in turn.
void AlignControls(QWidget* parent, QRect clientRect);

}  // namespace kinji
