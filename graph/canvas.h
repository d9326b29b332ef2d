#pragma once

#include <cstdint>

namespace kinji {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb clWhite{255, 255, 255};
inline constexpr Rgb clSilver{192, 192, 192};
inline constexpr Rgb clBlack{0, 0, 0};
inline constexpr Rgb clBlue{0, 0, 255};
inline constexpr Rgb clRed{255, 0, 0};

enum class PenStyle { psSolid, psDot };
// pmWhite draws every line in white whatever the pen colour.
enum class PenMode { pmCopy, pmWhite };

struct TPen {
    Rgb Color = clBlack;
    std::int32_t Width = 1;
    PenStyle Style = PenStyle::psSolid;
    PenMode Mode = PenMode::pmCopy;
    friend constexpr bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
    Rgb Color = clWhite;
};

// Right and bottom are exclusive.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// Where a point lay before the frame rounded it to a pixel, in pixels (the same units).
struct ExactPosition {
    double x = 0;
    double y = 0;
    friend constexpr bool operator==(ExactPosition, ExactPosition) = default;
};

// The drawing surface of the graph area: a pen and a brush that the drawing code sets before it
// draws, and the few operations it draws with. The pen position persists between calls.
class Canvas {
  public:
    virtual ~Canvas() = default;

    TPen Pen;
    TBrush Brush;

    virtual TRect ClipRect() const = 0;
    // Fills with the brush; the pen plays no part.
    virtual void FillRect(const TRect& rect) = 0;
    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
    // Draws with the pen from the pen position to (x, y), which becomes the pen position.
    virtual void LineTo(std::int32_t x, std::int32_t y) = 0;

    // MoveTo and LineTo for a point that lay at `exact` before it was rounded to the pixel
    // (x, y). A canvas finer than a pixel places the point at its exact position; one that is not
    // draws at the pixel.
    virtual void MoveToExact(std::int32_t x, std::int32_t y, ExactPosition /*exact*/) {
        MoveTo(x, y);
    }
    virtual void LineToExact(std::int32_t x, std::int32_t y, ExactPosition /*exact*/) {
        LineTo(x, y);
    }

    // A picture kept aside, to be put back in one step instead of being drawn again: KeepLayer
    // keeps the picture as it is now, with the pen, the brush and the pen position; RestoreLayer
    // puts the last one kept back and says whether it could. A canvas that keeps none draws anew.
    virtual void KeepLayer() {}
    virtual bool RestoreLayer() { return false; }
};

}  // namespace kinji
