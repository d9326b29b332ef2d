#pragma once

// The window's layout, and what its controls show, as JSON objects for the page's script.

#include <string>
#include <vector>

#include "app/form_main.h"
#include "web/web_face.h"

namespace kinji {

// What does not change: the window's size; each control's kind, place in the window, caption
// alignment, font and accessible name, in the layout's order; the tab order; the spin arrows'
// repeat.
std::string FormLayoutJson();

// What the controls show, the picture as a lesson link's text, the face's pictures and whether it
// is closed, the failures given (the face's, taken: WebFace::TakeFailures) and what a screen
// reader is to be told.
std::string FormStateJson(const TFormMain& form, const WebFace& face,
                          const std::vector<std::string>& failures, const std::string& told);

// A JSON string literal of a UTF-8 text.
std::string JsonString(const std::string& text);

}  // namespace kinji
