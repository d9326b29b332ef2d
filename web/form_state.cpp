/*
 * Writes the state of a live form as one JSON object, reading the controls one by one and adding
 * what the WebFace holds. JsonString, Field and Joined make the pieces, which FormStateJson nests
 * into the whole. The form is only read, but the face is passed as changeable and asked through
 * TakeFailures, so a caller should use the failures in each answer and not count on seeing them
 * again.
 */
#include "web/form_state.h"

#include <cstdio>
#include <vector>

namespace kinji {

namespace {

// The items between the brackets, separated by commas.
std::string Joined(char open, const std::vector<std::string>& items, char close) {
    // The items must be finished JSON, as nothing is escaped here: 2 and 3 between square brackets
    // give [2,3], which can itself be the value of a field.
    std::string json(1, open);
    for (std::size_t k = 0; k < items.size(); ++k) {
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

// Only the name is quoted and escaped. The raw value is what lets a whole object stand under
// "names".
std::string Field(const char* name, const std::string& value) {
    return JsonString(name) + ":" + value;
}

// The name of the control that holds the focus, empty for none.
std::string ActiveControlName(const TFormMain& form) {
    for (const TFormMain::TTabStop& stop : form.TabOrder()) {
        // Compares the controls themselves and not their names. A focused control that is no tab
        // stop gives the empty name too, just as no focus does.
        if (stop.Control == form.ActiveControl()) return std::string(stop.Name);
    }
    return {};
}

std::vector<std::string> TabOrderNames(const TFormMain& form) {
    std::vector<std::string> names;
    for (const TFormMain::TTabStop& stop : form.TabOrder()) names.emplace_back(stop.Name);
    return names;
}

}  // namespace

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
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

std::string FormStateJson(const TFormMain& form, WebFace& face) {
    const auto text = JsonString;
    // Taking a long long lets integers of different widths share one helper without being cut
    // short.
    const auto number = [](long long v) { return std::to_string(v); };
    const auto boolean = [](bool v) { return std::string(v ? "true" : "false"); };
    // A braced list is evaluated from first to last, so the picture count is read before the
    // failures are taken, and whether the window is closed after them.
    return JsonObject({
        Field("caption", text(form.Caption)),
        Field("PanelOne", text(form.PanelOne.Caption())),
        Field("PanelGenten", text(form.PanelGenten.Caption())),
        Field("PanelByouga", text(form.PanelByouga.Caption())),
        Field("ButtonOne", text(form.ButtonOne.Caption)),
        Field("ButtonGenten", text(form.ButtonGenten.Caption)),
        Field("ButtonByouga", text(form.ButtonByouga.Caption)),
        Field("ButtonClose", text(form.ButtonClose.Caption)),
        Field("comboItems", JsonStrings(form.ComboBoxKansuu.Items())),
        Field("comboIndex", number(form.ComboBoxKansuu.ItemIndex())),
        Field("comboText", text(form.ComboBoxKansuu.Text())),
        Field("panelG", text(form.PanelG.Caption())),
        Field("panelGSize", number(form.PanelG.FontSize())),
        Field("label", text(form.LabelKousuu.Caption())),
        Field("editOne", text(form.EditOne.Text())),
        Field("editKousuu", text(form.EditKousuu.Text())),
        Field("following", boolean(form.ImageZahyou.Enabled())),
        Field("focus", text(ActiveControlName(form))),
        Field("tabOrder", JsonStrings(TabOrderNames(form))),
        Field("repeat",
              Joined('[', {number(TUpDown::RepeatDelay), number(TUpDown::RepeatInterval)}, ']')),
        Field("description", text(form.ImageZahyou.Description())),
        Field("names", JsonObject({
                           Field("EditOne", text(form.EditOne.AccessibleName)),
                           Field("EditKousuu", text(form.EditKousuu.AccessibleName)),
                           Field("ButtonOne", text(form.ButtonOne.AccessibleName)),
                           Field("ButtonGenten", text(form.ButtonGenten.AccessibleName)),
                           Field("ImageZahyou", text(form.ImageZahyou.AccessibleName)),
                       })),
        Field("pictures", number(face.Pictures())),
        Field("failures", JsonStrings(face.TakeFailures())),
        Field("closed", boolean(face.Closed())),
    });
}

}  // namespace kinji
