#pragma once

// Test support: the pen and brush colours as the bitmap holds them.

#include <QColor>

namespace kinji {

inline const QRgb kWhite = qRgb(255, 255, 255);
inline const QRgb kSilver = qRgb(192, 192, 192);
inline const QRgb kBlack = qRgb(0, 0, 0);
inline const QRgb kBlue = qRgb(0, 0, 255);
inline const QRgb kRed = qRgb(255, 0, 0);

}  // namespace kinji
