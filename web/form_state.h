#pragma once

// What the window's controls show, as one JSON object for the page's script to lay out.

#include <string>

#include "app/form_main.h"
#include "web/web_face.h"

namespace kinji {

// Takes the face's pending failures into the object.
std::string FormStateJson(const TFormMain& form, WebFace& face);

// A JSON string literal of a UTF-8 text.
std::string JsonString(const std::string& text);

}  // namespace kinji
