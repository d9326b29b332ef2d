#pragma once

// The window's layout, written once: each control with its kind, parent, place and size, how it
// is aligned in its parent, its caption or text, its font and the name a screen reader gives it.
// The program's controls take their texts from it, and both faces build their widgets from it.

#include <array>
#include <cstdint>
#include <string_view>

namespace kinji {

enum class TControlKind { Form, Panel, Image, Edit, Button, Label, ComboBox, UpDown };

// Alignment of a control in its parent's client area: top, bottom, left and right controls take a
// strip of what is left, in that order and in the order of the rows; the client control fills the
// rest.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A font by the name the window gives it; a face maps the name to a font it has.
struct TLayoutFont {
    std::string_view Name;
    // Character height in pixels.
    int Height = 0;
    bool Bold = false;
    // Red text; otherwise the window's text colour.
    bool Red = false;
};

// The red of red text, 0xRRGGBB: the reddest that reads at 4.5 to 1 on the panels' face (#efefef),
// as small text must (pure red, the partial sum's curve, is 3.6 to 1 there).
inline constexpr std::uint32_t kTextRed = 0xd80000;

inline constexpr TLayoutFont kPGothic12{"ＭＳ Ｐゴシック", 12};
inline constexpr TLayoutFont kGothic16{"ＭＳ ゴシック", 16};
inline constexpr TLayoutFont kGothic16RedBold{"ＭＳ ゴシック", 16, true, true};
inline constexpr TLayoutFont kMincho15{"ＭＳ 明朝", 15};
inline constexpr TLayoutFont kMincho13{"ＭＳ 明朝", 13};

struct TBounds {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

struct TLayoutRow {
    std::string_view Name;
    TControlKind Kind = TControlKind::Form;
    // The row's parent by name; empty for the form itself.
    std::string_view Parent = {};
    // Within the parent's client area; the form's is its client area's size.
    TBounds Bounds = {};
    TAlign Align = TAlign::alNone;
    // The caption, or the text of a field or list.
    std::string_view Caption = {};
    // A panel's caption starts at its left instead of its centre.
    bool CaptionLeft = false;
    // Null: the parent's font.
    const TLayoutFont* Font = nullptr;
    // The name a screen reader gives the control where its caption alone does not say what it
    // does; empty where the caption does.
    std::string_view AccessibleName = {};
    // The field a spin control is attached to; a list's row height.
    std::string_view Associate = {};
    std::int32_t ItemHeight = 0;
    // Where Tab reaches the control, from 0; -1 where it does not.
    std::int32_t TabIndex = -1;
};

// Each parent before its children; siblings in the order they are made, which is the order
// their alignment takes them in.
inline constexpr std::array<TLayoutRow, 19> kFormLayout{{
    {.Name = "FormMain",
     .Kind = TControlKind::Form,
     .Bounds = {0, 0, 1020, 556},
     .Caption = "　近似多項式",
     .Font = &kPGothic12},
    {.Name = "PanelKansuu",
     .Kind = TControlKind::Panel,
     .Parent = "FormMain",
     .Bounds = {0, 0, 1020, 53},
     .Align = TAlign::alTop},
    {.Name = "PanelSentaku",
     .Kind = TControlKind::Panel,
     .Parent = "PanelKansuu",
     .Bounds = {1, 1, 200, 51},
     .Align = TAlign::alLeft},
    {.Name = "ComboBoxKansuu",
     .Kind = TControlKind::ComboBox,
     .Parent = "PanelSentaku",
     .Bounds = {9, 12, 189, 23},
     .Caption = "関数を選んでください",
     .Font = &kMincho15,
     .AccessibleName = "関数",
     .ItemHeight = 15,
     .TabIndex = 7},
    {.Name = "PanelG",
     .Kind = TControlKind::Panel,
     .Parent = "PanelKansuu",
     .Bounds = {201, 1, 818, 51},
     .Align = TAlign::alClient,
     .CaptionLeft = true,
     .Font = &kMincho13,
     .AccessibleName = "近似多項式の式"},
    {.Name = "ImageZahyou",
     .Kind = TControlKind::Image,
     .Parent = "FormMain",
     .Bounds = {0, 53, 1020, 462},
     .Align = TAlign::alClient,
     .AccessibleName = "グラフ",
     .TabIndex = 3},
    {.Name = "PanelMain",
     .Kind = TControlKind::Panel,
     .Parent = "FormMain",
     .Bounds = {0, 515, 1020, 41},
     .Align = TAlign::alBottom,
     .Font = &kGothic16},
    {.Name = "PanelOne",
     .Kind = TControlKind::Panel,
     .Parent = "PanelMain",
     .Bounds = {1, 1, 232, 39},
     .Align = TAlign::alLeft,
     .Caption = "１目盛を　　 ドットに 変更"},
    {.Name = "EditOne",
     .Kind = TControlKind::Edit,
     .Parent = "PanelOne",
     .Bounds = {80, 8, 33, 24},
     .Caption = "100",
     .AccessibleName = "１目盛を … ドットに",
     .TabIndex = 0},
    {.Name = "ButtonOne",
     .Kind = TControlKind::Button,
     .Parent = "PanelOne",
     .Bounds = {186, 8, 41, 25},
     .Caption = "変更",
     .AccessibleName = "１目盛を 変更",
     .TabIndex = 1},
    {.Name = "PanelGenten",
     .Kind = TControlKind::Panel,
     .Parent = "PanelMain",
     .Bounds = {233, 1, 128, 39},
     .Align = TAlign::alLeft,
     .Caption = "　原点を 変更",
     .CaptionLeft = true},
    {.Name = "ButtonGenten",
     .Kind = TControlKind::Button,
     .Parent = "PanelGenten",
     .Bounds = {69, 8, 41, 25},
     .Caption = "変更",
     .AccessibleName = "原点を 変更",
     .TabIndex = 2},
    {.Name = "PanelByouga",
     .Kind = TControlKind::Panel,
     .Parent = "PanelMain",
     .Bounds = {361, 1, 545, 39},
     .Align = TAlign::alClient,
     .Caption = "　近似多項式（ｎ＝　 ）のグラフを描きました。ｎ＝　　　にして　描く",
     .CaptionLeft = true},
    {.Name = "LabelKousuu",
     .Kind = TControlKind::Label,
     .Parent = "PanelByouga",
     .Bounds = {115, 11, 55, 21},
     .Caption = "ｎ＝ 1",
     .Font = &kGothic16RedBold},
    {.Name = "EditKousuu",
     .Kind = TControlKind::Edit,
     .Parent = "PanelByouga",
     .Bounds = {395, 7, 26, 24},
     .Caption = "1",
     .AccessibleName = "ｎ＝",
     .TabIndex = 5},
    {.Name = "UpDownKousuu",
     .Kind = TControlKind::UpDown,
     .Parent = "PanelByouga",
     .Bounds = {421, 7, 15, 24},
     .Associate = "EditKousuu"},
    {.Name = "ButtonByouga",
     .Kind = TControlKind::Button,
     .Parent = "PanelByouga",
     .Bounds = {499, 7, 40, 25},
     .Caption = "描く",
     .TabIndex = 4},
    {.Name = "PanelClose",
     .Kind = TControlKind::Panel,
     .Parent = "PanelMain",
     .Bounds = {906, 1, 113, 39},
     .Align = TAlign::alRight},
    {.Name = "ButtonClose",
     .Kind = TControlKind::Button,
     .Parent = "PanelClose",
     .Bounds = {22, 8, 75, 25},
     .Caption = "終了",
     .TabIndex = 6},
}};

// The row of the control of that name; the layout holds every name the window uses.
constexpr const TLayoutRow& LayoutRow(std::string_view name) {
    for (const TLayoutRow& row : kFormLayout) {
        if (row.Name == name) return row;
    }
    throw "no such control";
}

// The control's place in the form's client area.
constexpr TBounds WindowBounds(std::string_view name) {
    const TLayoutRow& row = LayoutRow(name);
    if (row.Parent.empty() || row.Parent == "FormMain") return row.Bounds;
    const TBounds parent = WindowBounds(row.Parent);
    return {parent.Left + row.Bounds.Left, parent.Top + row.Bounds.Top, row.Bounds.Width,
            row.Bounds.Height};
}

// The font the control is shown in: its own, or its nearest ancestor's.
constexpr const TLayoutFont& LayoutFontOf(std::string_view name) {
    const TLayoutRow& row = LayoutRow(name);
    return row.Font != nullptr ? *row.Font : LayoutFontOf(row.Parent);
}

}  // namespace kinji
