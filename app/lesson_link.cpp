/*
 * Writes the current function, degree, graduation and origin as one line of text, and plays such a
 * line back. Playback first parses the whole line into optional strings, then raises one control
 * event after another. Changing the function sets the degree back to 1 or 0, and changing the
 * graduation or origin leaves the picture without its partial sum, so the degree is typed and
 * drawn last.
 */
#include "app/lesson_link.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "app/run_command.h"
#include "base/str_to_int.h"
#include "series/series.h"

namespace kinji {
namespace {

// An absent name leaves its control alone; "n=" gives an empty string, which is still typed and
// applied.
struct TLesson {
    std::optional<std::string> Kansuu;
    std::optional<std::string> Kousuu;
    std::optional<std::string> Memori;
    std::optional<std::string> Genten;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%" and two hexadecimal digits stand for a byte; anything else stands for itself.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // A "%" among the last two characters has no room for two digits and stays as it is; "%2C"
        // becomes 2 * 16 + 12 = 44, a comma.
        const int high = k + 2 < text.size() && text[k] == '%' ? HexDigit(text[k + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[k + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            k += 2;
        } else {
            decoded += text[k];
        }
    }
    return decoded;
}

TLesson ParseLesson(std::string_view text) {
    TLesson lesson;
    while (!text.empty()) {
        const std::size_t end = text.find('&');
        const std::string_view part = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view name = part.substr(0, equals);
        // Decoded only after the split, so an encoded "&" or "=" stays inside its value. Of a
        // repeated name the last value counts.
        std::string value = PercentDecoded(part.substr(equals + 1));
        if (name == "kansuu") lesson.Kansuu = std::move(value);
        if (name == "n") lesson.Kousuu = std::move(value);
        if (name == "memori") lesson.Memori = std::move(value);
        if (name == "genten") lesson.Genten = std::move(value);
    }
    return lesson;
}

// The function's number picks its entry, as the user picks it from the drop-down; any other text
// is typed into the list.
void ChooseKansuu(TFormMain& form, const std::string& kansuu) {
    const int count = static_cast<int>(form.ComboBoxKansuu.Items().size());
    for (int number = 1; number <= count; ++number) {
        // Texts are compared, so "7" picks index 6, while "07" matches no entry and is typed.
        if (kansuu == std::to_string(number)) return form.ComboBoxKansuu.Picked(number - 1);
    }
    form.ComboBoxKansuu.Typed(kansuu);
}

void PlaceGenten(TFormMain& form, TFormFace& face, const std::string& genten) {
    std::optional<std::pair<std::int32_t, std::int32_t>> point;
    RunCommand(face, [&] {
        const std::size_t comma = genten.find(',');
        const std::string x = genten.substr(0, comma);
        const std::string y = comma == std::string::npos ? std::string() : genten.substr(comma + 1);
        point = {StrToInt(x), StrToInt(y)};
    });
    // Still empty when a conversion failed: the origin mode is then never entered.
    if (!point) return;
    // The click enables the graph area, without which it passes no pointer moves on; the press
    // ends the mode and draws the function's curve on the moved grid.
    form.ButtonGenten.Click();
    form.ImageZahyou.MouseMove(point->first, point->second);
    form.ImageZahyou.MouseDown();
}

}  // namespace

// The graduation comes from the frame, not from the text in EditOne.
std::string LessonText(const TFormMain& form) {
    return "kansuu=" + std::to_string(KansuuNo) + "&n=" + std::to_string(Kousuu) +
           "&memori=" + std::to_string(form.Memori) + "&genten=" + std::to_string(form.GentenX) +
           "," + std::to_string(form.GentenY);
}

void OpenLesson(TFormMain& form, TFormFace& face, std::string_view text) {
    const TLesson lesson = ParseLesson(text);
    if (lesson.Kansuu) ChooseKansuu(form, *lesson.Kansuu);
    if (lesson.Memori) {
        form.EditOne.Typed(*lesson.Memori);
        form.ButtonOne.Click();
    }
    if (lesson.Genten) PlaceGenten(form, face, *lesson.Genten);
    if (lesson.Kousuu) {
        form.EditKousuu.Typed(*lesson.Kousuu);
        form.ButtonByouga.Click();
    }
}

}  // namespace kinji
