#pragma once

// The window's layout, what its controls show and what an action answered, as JSON objects for
// the page's script.

#include <string>
#include <vector>

#include "app/form_state.h"

namespace kinji {

// What does not change: the window's size; each control's kind, place in the window, caption
// alignment, font and accessible name, in the layout's order; the tab order; the spin arrows'
// repeat; the most a field holds; the device pixel ratios the page draws at.
std::string FormLayoutJson();

// What the controls show, the origin and the picture as a lesson link's text, and whether the
// window is closed: all of the state but the picture's pixels, which the page reads itself.
std::string FormStateJson(const TFormState& state);

// What a screen reader is to be told and the failure boxes to show.
std::string ActedJson(const std::string& told, const std::vector<std::string>& failures);

// A JSON string literal of a UTF-8 text.
std::string JsonString(const std::string& text);

}  // namespace kinji
