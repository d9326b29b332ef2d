#pragma once

// The window's layout, and what its controls show, as JSON objects for the page's script.

#include <string>

#include "app/form_main.h"
#include "web/web_face.h"

namespace kinji {

// What does not change: each control's kind, place in the window, caption alignment, font and
// accessible name, in the layout's order; the tab order; the spin arrows' repeat.
std::string FormLayoutJson();

// Takes the face's pending failures into the object.
std::string FormStateJson(const TFormMain& form, WebFace& face);

// A JSON string literal of a UTF-8 text.
std::string JsonString(const std::string& text);

}  // namespace kinji
