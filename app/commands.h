#pragma once

#include <string>

#include "app/zahyou_curves.h"

// The routines shared by the window's commands; they reach the window through FormMain.

namespace kinji {

// Takes the selected function into KansuuNo and shows its formula.
void SelectKansuu();
// Draws the exact curve of the selected function in blue; its samples as drawn.
TDrawnSamples DrawKansuu();
// Draws the partial sum whose index the degree control shows in red, shows that index and
// advances the control by one.
void DrawKinji();

// The text of the degree label for an index: the number right-aligned in two characters.
std::string KousuuCaption(int kousuu);

}  // namespace kinji
