#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kinji {

// What the graph area shows, as its description puts it into words.
struct TZahyouScene {
    // The selector text of the function whose exact curve is drawn; empty when none is.
    std::string_view Kansuu;
    // The index of the partial sum drawn, if one is.
    std::optional<int> Kinji;
    std::int32_t Memori = 0;
    std::int32_t GentenX = 0;
    std::int32_t GentenY = 0;
    // Whether the origin follows the pointer and the arrow keys.
    bool Following = false;
    // The message of the failure that ended the last command; empty when it ran to its end.
    std::string Failure;
    // Where the partial sum agrees with the function, when both are drawn (AgreementSentence).
    std::string Agreement;
    // The function's series as the formula panel shows it, with the function, and the degree of
    // the partial sum drawn.
    std::string_view Shiki;
    int KinjiDegree = 0;

    bool operator==(const TZahyouScene&) const = default;
};

// The graph area's description: a failure first, then the curves, where they agree and the
// formula, the graduation and the origin, the key of the hearing mode, and in origin mode the keys
// that move and fix it.
std::string ZahyouDescription(const TZahyouScene& scene);

// What a screen reader is told when the picture before a command becomes the picture after it:
// nothing when nothing changed or when the origin mode began (the graph area then takes the
// focus and is read with its description), the origin alone while the origin moves in the
// origin mode, the whole description otherwise.
std::string ZahyouChange(const TZahyouScene& before, const TZahyouScene& after);

// What a screen reader is told after one of the user's actions, on every face.
enum class TTell {
    // What changed (ZahyouChange).
    Changes,
    // The whole picture, also when nothing changed: the user asked for it (描く, 変更).
    Picture,
    // The whole description, once a failure box has been shown.
    Failure,
};
std::string ZahyouTold(const TZahyouScene& before, const TZahyouScene& after, TTell tell);

}  // namespace kinji
