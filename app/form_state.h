#pragma once

// Everything a face shows of the window, as plain values: what the session gives each face after
// the user's actions (form_session.h), so that both show one and the same state.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_layout.h"
#include "app/zahyou_sound.h"

namespace kinji {

// The graph area's bitmap as a face copies it to the screen: device pixels, 4 bytes each, row
// after row, and the part that changed since the face last copied it (left, top, width and height,
// a width of 0 for none).
struct TPictureRecord {
    const std::uint8_t* Pixels = nullptr;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    double Ratio = 1;
    std::array<std::int32_t, 4> Changed{};

    bool operator==(const TPictureRecord&) const = default;
};

// A control made from a row of the layout, as a face shows it.
struct TControlState {
    std::string_view Name;
    TControlKind Kind = TControlKind::Form;
    // A caption, or what a field or the list holds; none for the graph area.
    std::optional<std::string> Text;
    // A panel's font size in points once the program has set one; 0 for the layout's font.
    int FontSize = 0;
    // Only the graph area is ever disabled: while the origin is fixed, out of the hearing mode.
    bool Enabled = true;

    bool operator==(const TControlState&) const = default;
};

// Where the hearing mode stands, which it keeps between its entries.
struct THearingState {
    int Speed = MiddleSweep;
    int Volume = UsualVolume;
    // The point explored, in tenths of a grid unit, and the column a jump put it on (-1 for none).
    std::int64_t Tenths = 0;
    std::int64_t Column = -1;

    bool operator==(const THearingState&) const = default;
};

struct TFormState {
    std::string_view Caption;
    // Every control, in the order of TFormMain::Controls.
    std::vector<TControlState> Controls;
    // The control that holds the input focus; empty for none.
    std::string_view Focus;
    // The function list's entries and the one selected (-1 for none).
    std::vector<std::string> Items;
    int ItemIndex = -1;
    // The spin control's range.
    std::int16_t KousuuMin = 0;
    std::int16_t KousuuMax = 0;
    // Whether the hearing mode lasts, the graph area then holding the focus for its keys, and its
    // speed, volume and point.
    bool Hearing = false;
    THearingState HearingState;
    // Whether the origin follows the pointer, and where it is, in the graph area's pixels.
    bool Following = false;
    std::int32_t GentenX = 0;
    std::int32_t GentenY = 0;
    // The graph area's description, for those who cannot see it.
    std::string Description;
    // The picture drawn, as a lesson link's text.
    std::string Lesson;
    // Whether the window has been closed, which ends the program.
    bool Closed = false;
    TPictureRecord Picture;

    // The state of the control of that name; null for none.
    const TControlState* Control(std::string_view name) const;

    bool operator==(const TFormState&) const = default;
};

}  // namespace kinji
