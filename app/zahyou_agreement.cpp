#include "app/zahyou_agreement.h"

#include <cmath>
#include <cstdlib>

namespace kinji {

namespace {

bool OnArea(const std::optional<std::int32_t>& row, std::int32_t height) {
    return row && *row >= 0 && *row < height;
}

// x to two decimals, its minus sign the typographic one; no minus before zero. Written by hand,
// as the C library's formatting follows the user's locale in the desktop program.
std::string Hundredths(double x) {
    const long long hundredths = std::llround(x * 100.0);
    const long long magnitude = std::llabs(hundredths);
    std::string fraction = std::to_string(magnitude % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    return (hundredths < 0 ? "−" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

}  // namespace

std::vector<TStretch> AgreeingStretches(const TCurveTrace& kansuu, const TCurveTrace& kinji,
                                        std::int32_t height) {
    std::vector<TStretch> stretches;
    const std::size_t columns = std::min(kansuu.Rows.size(), kinji.Rows.size());
    for (std::size_t c = 0; c < columns; ++c) {
        const auto& a = kansuu.Rows[c];
        const auto& b = kinji.Rows[c];
        if (!OnArea(a, height) || !OnArea(b, height) || std::abs(*a - *b) > 1) continue;
        const auto column = static_cast<std::int32_t>(c);
        if (!stretches.empty() && stretches.back().Last == column - 1) {
            stretches.back().Last = column;
        } else {
            stretches.push_back({column, column});
        }
    }
    return stretches;
}

std::string AgreementSentence(std::span<const TStretch> stretches, std::int32_t gentenX,
                              std::int32_t memori) {
    if (stretches.empty()) return "近似多項式は関数と 1 ドット以内で重なっていません。";
    const auto x = [&](std::int32_t column) {
        return Hundredths(static_cast<double>(column - gentenX) / memori);
    };
    std::string sentence = "近似多項式は ";
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        if (k > 0) sentence += "、";
        sentence += "x ＝ " + x(stretches[k].First) + " から " + x(stretches[k].Last) + " まで";
    }
    return sentence + "関数と 1 ドット以内で重なっています。";
}

}  // namespace kinji
