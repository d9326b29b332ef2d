/*
 * Writes JSON by hand out of small pieces: JsonString, Number, Boolean and Real turn values into
 * text, Field puts a name before one, and Joined adds the commas and brackets. FormLayoutJson
 * draws on the layout table and constants, so its answer needs no window, while FormStateJson and
 * ActedJson write only what they are given. Nothing is kept between calls, and the keys come in a
 * fixed order, so equal input gives equal text.
 */
#include "web/form_json.h"

#include <cstdio>
#include <vector>

#include "app/form_controls.h"
#include "web/web_face.h"

namespace kinji {

namespace {

// The items between the brackets, separated by commas.
std::string Joined(char open, const std::vector<std::string>& items, char close) {
    std::string json(1, open);
    for (std::size_t k = 0; k < items.size(); ++k) {
        // The comma goes before every item but the first, since JSON allows none at the end; no
        // items at all give just the two brackets.
        if (k > 0) json += ',';
        json += items[k];
    }
    return json + close;
}

std::string JsonObject(const std::vector<std::string>& fields) { return Joined('{', fields, '}'); }

std::string JsonStrings(const std::vector<std::string>& texts) {
    std::vector<std::string> items;
    for (const std::string& text : texts) items.push_back(JsonString(text));
    return Joined('[', items, ']');
}

// The value goes in as it stands and must already be JSON: true can be passed as it is, but a text
// has to go through JsonString first.
std::string Field(const char* name, const std::string& value) {
    return JsonString(name) + ":" + value;
}

// Each control's text, by the control's name.
std::string ShownTexts(const TFormState& state) {
    std::vector<std::string> fields;
    for (const TControlState& control : state.Controls) {
        // A control without a text gets no key at all, which keeps it apart from one whose text is
        // empty and is written as "".
        if (control.Text)
            fields.push_back(Field(std::string(control.Name).c_str(), JsonString(*control.Text)));
    }
    return JsonObject(fields);
}

// The size in points of each panel's font that the program has set.
std::string FontSizes(const TFormState& state) {
    std::vector<std::string> fields;
    for (const TControlState& control : state.Controls) {
        // A size of 0 stands for none set and is left out, so the page never receives a 0 as a
        // font size.
        if (control.FontSize > 0) {
            fields.push_back(
                Field(std::string(control.Name).c_str(), std::to_string(control.FontSize)));
        }
    }
    return JsonObject(fields);
}

std::string Number(long long value) { return std::to_string(value); }

std::string Boolean(bool value) { return value ? "true" : "false"; }

// A number as JSON writes it, exactly enough to read back the same double.
std::string Real(double value) {
    // 17 significant digits are enough for any double: 0.25 stays 0.25, and 0.1 becomes
    // 0.10000000000000001. The longest result, with sign and exponent, has 24 characters and fits.
    // The value must be finite, as JSON has no infinity or NaN.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Names are placed by TabIndex, so the rows may come in any order; a negative index means no tab
// stop. If the first row has index 2, the list grows to three, and places 0 and 1 stay empty until
// their rows come. Of two rows with the same index the later one wins.
std::vector<std::string> TabOrderNames() {
    std::vector<std::string> names;
    for (const TLayoutRow& row : kFormLayout) {
        if (row.TabIndex < 0) continue;
        const auto at = static_cast<std::size_t>(row.TabIndex);
        if (names.size() <= at) names.resize(at + 1);
        names[at] = row.Name;
    }
    return names;
}

// The red of red text as CSS writes it, in quotes.
std::string TextRed() {
    // Zero-padded to six digits, since CSS reads a shorter number differently: 0xff would become
    // #0000ff. The quotes are part of the result, so it goes into the font array without
    // JsonString.
    char colour[16];
    std::snprintf(colour, sizeof colour, "\"#%06x\"", static_cast<unsigned>(kTextRed));
    return colour;
}

std::string KindName(TControlKind kind) {
    switch (kind) {
        case TControlKind::Form:
            return "form";
        case TControlKind::Panel:
            return "panel";
        case TControlKind::Image:
            return "image";
        case TControlKind::Edit:
            return "edit";
        case TControlKind::Button:
            return "button";
        case TControlKind::Label:
            return "label";
        case TControlKind::ComboBox:
            return "comboBox";
        case TControlKind::UpDown:
            return "upDown";
    }
    // Reached only by a value without a case above. As the switch has no default, a compiler that
    // checks enumerations can point here when a kind is added.
    return {};
}

// Each control's place in the window, caption alignment, font and accessible name, by its name.
std::string ControlsJson() {
    std::vector<std::string> rows;
    for (const TLayoutRow& row : kFormLayout) {
        // The window itself is no control here; FormLayoutJson gives its measurements under
        // "size".
        if (row.Kind == TControlKind::Form) continue;
        const TBounds b = WindowBounds(row.Name);
        const TLayoutFont& font = LayoutFontOf(row.Name);
        // The font is an array read by position: name, height, bold, and then the colour, which is
        // null unless the font is red.
        rows.push_back(
            Field(std::string(row.Name).c_str(),
                  JsonObject({
                      Field("kind", JsonString(KindName(row.Kind))),
                      Field("bounds", Joined('[',
                                             {std::to_string(b.Left), std::to_string(b.Top),
                                              std::to_string(b.Width), std::to_string(b.Height)},
                                             ']')),
                      Field("captionLeft", Boolean(row.CaptionLeft)),
                      Field("font",
                            Joined('[',
                                   {JsonString(std::string(font.Name)), std::to_string(font.Height),
                                    Boolean(font.Bold), font.Red ? TextRed() : "null"},
                                   ']')),
                      Field("accessibleName", JsonString(std::string(row.AccessibleName))),
                      Field("associate", JsonString(std::string(row.Associate))),
                      Field("itemHeight", std::to_string(row.ItemHeight)),
                  })));
    }
    return JsonObject(rows);
}

}  // namespace

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of a Japanese character are negative: 0xE3 would be -29,
        // count as below 0x20 and be escaped, which would break the character. As unsigned it is
        // 227 and is copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    return json + '"';
}

std::string FormLayoutJson() {
    const TBounds form = LayoutRow("FormMain").Bounds;
    // The pairs are read by position: width and height, delay and interval, lowest and highest
    // ratio.
    return JsonObject({
        Field("size", Joined('[', {std::to_string(form.Width), std::to_string(form.Height)}, ']')),
        Field("controls", ControlsJson()),
        Field("tabOrder", JsonStrings(TabOrderNames())),
        Field("repeat", Joined('[',
                               {std::to_string(TUpDown::RepeatDelay),
                                std::to_string(TUpDown::RepeatInterval)},
                               ']')),
        Field("maxLength", Number(static_cast<long long>(kMaxTextLength))),
        Field("ratios", Joined('[', {Real(WebFace::kMinRatio), Real(WebFace::kMaxRatio)}, ']')),
    });
}

std::string FormStateJson(const TFormState& state) {
    return JsonObject({
        Field("caption", JsonString(std::string(state.Caption))),
        Field("texts", ShownTexts(state)),
        Field("fontSizes", FontSizes(state)),
        Field("comboItems", JsonStrings(state.Items)),
        Field("comboIndex", Number(state.ItemIndex)),
        Field("kousuuRange", Joined('[', {Number(state.KousuuMin), Number(state.KousuuMax)}, ']')),
        Field("following", Boolean(state.Following)),
        Field("hearing", Boolean(state.Hearing)),
        Field("hearingSpeed", Number(state.HearingState.Speed)),
        Field("hearingVolume", Number(state.HearingState.Volume)),
        Field("hearingPoint",
              Joined('[', {Number(state.HearingState.Tenths), Number(state.HearingState.Column)},
                     ']')),
        Field("genten", Joined('[', {Number(state.GentenX), Number(state.GentenY)}, ']')),
        Field("focus", JsonString(std::string(state.Focus))),
        Field("description", JsonString(state.Description)),
        Field("lesson", JsonString(state.Lesson)),
        Field("closed", Boolean(state.Closed)),
    });
}

// The order of the two keys matters to the tests, which cut the text at the "failures" key and
// compare the rest.
std::string ActedJson(const std::string& told, const std::vector<std::string>& failures) {
    return JsonObject({Field("told", JsonString(told)), Field("failures", JsonStrings(failures))});
}

}  // namespace kinji
