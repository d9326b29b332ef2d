#pragma once

#include <QFont>

namespace kinji {

// Maps the window's three Japanese font names to the IPA fonts; safe to call more than once.
void InstallFontSubstitutes();

// A font of the window's layout: family and height in pixels.
QFont LayoutFont(const char16_t* family, int pixelHeight);

}  // namespace kinji
