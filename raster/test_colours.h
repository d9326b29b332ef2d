#pragma once

// Test support: the pen and brush colours as the bitmap holds them.

#include "raster/pixel_image.h"

namespace kinji {

inline constexpr Argb kWhite = ArgbOf(clWhite);
inline constexpr Argb kSilver = ArgbOf(clSilver);
inline constexpr Argb kBlack = ArgbOf(clBlack);
inline constexpr Argb kBlue = ArgbOf(clBlue);
inline constexpr Argb kRed = ArgbOf(clRed);

}  // namespace kinji
