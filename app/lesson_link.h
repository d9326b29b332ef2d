#pragma once

// A lesson link: a picture of the window written as the text after a link's "#", such as
// "kansuu=7&n=7&memori=50&genten=400,231" (the function's number, the degree of the partial sum
// drawn, the graduation and the origin), so that a teacher hands every pupil the same picture.

#include <string>
#include <string_view>

#include "app/form_face.h"
#include "app/form_main.h"

namespace kinji {

// The picture the window has drawn, as a lesson link's text.
std::string LessonText(const TFormMain& form);

// Reaches the picture a lesson link names through the window's own controls, in the order a user
// would: picks the function (a number that names no entry is typed into the list), types the
// graduation and applies it, moves the origin there, types the degree and draws. Each part is
// optional; a value the window refuses fails as the user's typing would, and the parts after it
// still run. An origin that is not two integers is refused with the conversion message. Values may
// be percent-encoded; unknown names are ignored.
void OpenLesson(TFormMain& form, TFormFace& face, std::string_view text);

}  // namespace kinji
