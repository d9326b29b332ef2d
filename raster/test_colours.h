#pragma once

// Test support: the pen and brush colours as the bitmap holds them.

#include "raster/pixel_image.h"

namespace kinji {

inline constexpr Pixel32 kWhite = ArgbOf(clWhite);
inline constexpr Pixel32 kSilver = ArgbOf(clSilver);
inline constexpr Pixel32 kBlack = ArgbOf(clBlack);
inline constexpr Pixel32 kBlue = ArgbOf(clBlue);
inline constexpr Pixel32 kRed = ArgbOf(clRed);

}  // namespace kinji
