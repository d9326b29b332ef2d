/*
 * Holds what the controls show and tells the face when the program changes it. Program setters
 * store the value and end in DisplayChanged; a pick or typed text in the list raises Changed
 * instead, and a step does both. A spin control's number lives twice, in position_ and in the text
 * of its field: SetPosition writes both, while Position prefers the field's text.
 */
#include "app/form_controls.h"

#include <algorithm>
#include <charconv>

namespace kinji {

// A character of four UTF-8 bytes is two UTF-16 code units; a byte that continues a character
// counts nothing.
std::string FieldText(std::string text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) == 0x80) continue;
        units += byte >= 0xF0 ? 2 : 1;
        if (units > kMaxTextLength) {
            // The index is at the first byte of the character that overflows, so none is split:
            // after 32766 units a four-byte character would make 32768 and is dropped whole.
            text.resize(at);
            break;
        }
    }
    return text;
}

void TLabel::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    DisplayChanged();
}

void TPanel::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    DisplayChanged();
}

void TPanel::SetFontSize(int points) {
    fontSize_ = points;
    DisplayChanged();
}

void TEdit::SetText(std::string text) {
    text_ = std::move(text);
    DisplayChanged();
}

void TComboBox::Clear() {
    items_.clear();
    itemIndex_ = -1;
    text_.clear();
    DisplayChanged();
}

void TComboBox::Add(std::string item) {
    items_.push_back(std::move(item));
    DisplayChanged();
}

void TComboBox::SetItemIndex(int index) {
    // An index outside the list deselects but leaves the text as it was.
    itemIndex_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    if (itemIndex_ >= 0) text_ = items_[static_cast<std::size_t>(itemIndex_)];
    DisplayChanged();
}

void TComboBox::Picked(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    itemIndex_ = index;
    text_ = items_.at(static_cast<std::size_t>(index));
    Changed();
}

void TComboBox::Stepped(int delta) {
    // With nothing selected, either direction leads to entry 0, which the next check refuses when
    // the list is empty.
    const int index = itemIndex_ < 0 ? 0 : itemIndex_ + delta;
    if (index == itemIndex_ || index < 0 || index >= static_cast<int>(items_.size())) return;
    // The face shows the entry before the change runs, as it shows a pick.
    SetItemIndex(index);
    Changed();
}

void TComboBox::Typed(std::string text) {
    itemIndex_ = -1;
    text_ = FieldText(std::move(text));
    Changed();
}

// The field must outlive this object; its text is overwritten here with the starting position.
TUpDown::TUpDown(TEdit& associate, std::int16_t min, std::int16_t max, std::int16_t position)
    : associate_(associate), min_(min), max_(max) {
    SetPosition(position);
}

std::int16_t TUpDown::Position() const {
    const std::optional<std::int16_t> typed = UpDownNumber(associate_.Text());
    // A typed number out of range is not clamped: with 0 to 9 and position 1, "51" gives 1.
    return typed && *typed >= min_ && *typed <= max_ ? *typed : position_;
}

void TUpDown::SetPosition(int position) {
    // Clamping comes before the narrowing cast, so a large int cannot wrap into the range.
    position_ = static_cast<std::int16_t>(std::clamp<int>(position, min_, max_));
    associate_.SetText(std::to_string(position_));
}

// Added in 64 bits: no delta overflows.
void TUpDown::Step(int delta) {
    const std::int64_t position = std::int64_t{Position()} + delta;
    SetPosition(static_cast<int>(std::clamp<std::int64_t>(position, min_, max_)));
}

void TUpDown::SetMax(std::int16_t max) {
    max_ = max;
    // Tests the position last set, not the typed text, which stays in the field when that position
    // still fits.
    if (position_ > max_) SetPosition(max_);
}

void TImage::SetEnabled(bool enabled) {
    enabled_ = enabled;
    DisplayChanged();
}

void TImage::SetDescription(std::string description) {
    if (description == description_) return;
    description_ = std::move(description);
    DisplayChanged();
}

std::optional<std::string> ShownText(const TControl& control) {
    // The casts are unchecked, so the Kind in a control's layout row must match its class.
    switch (control.Layout.Kind) {
        case TControlKind::Panel:
            return static_cast<const TPanel&>(control).Caption();
        case TControlKind::Button:
            return static_cast<const TButton&>(control).Caption;
        case TControlKind::Label:
            return static_cast<const TLabel&>(control).Caption();
        case TControlKind::Edit:
            return static_cast<const TEdit&>(control).Text();
        case TControlKind::ComboBox:
            return static_cast<const TComboBox&>(control).Text();
        case TControlKind::Form:
        case TControlKind::Image:
        case TControlKind::UpDown:
            break;
    }
    return std::nullopt;
}

std::optional<std::int16_t> UpDownNumber(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
    // from_chars takes a minus sign only.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this, "+-5" would be read as -5 once its plus is removed.
        if (text.starts_with('-')) return std::nullopt;
    }
    std::int16_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Digits followed by anything else stop early, as "1 2" does; 32768 or a lone sign sets the
    // error.
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

}  // namespace kinji
