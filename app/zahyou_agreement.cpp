/*
 * Compares two traced curves column by column, gathers the agreeing columns into runs and puts the
 * runs into a sentence. AgreeingStretches keeps the runs exact, and only AgreementSentence merges
 * near ones, so a caller of the former still sees the small gaps. Columns turn into x values last,
 * from the origin and the graduation.
 */
#include "app/zahyou_agreement.h"

#include <cstdlib>

#include "app/told_number.h"

namespace kinji {

bool RowOnArea(const std::optional<std::int32_t>& row, std::int32_t height) {
    return row && *row >= 0 && *row < height;
}

bool ColumnAgrees(const std::optional<std::int32_t>& kansuu,
                  const std::optional<std::int32_t>& kinji, std::int32_t height) {
    // The order matters: both rows must be present and on the area before they are dereferenced,
    // which also keeps the difference from overflowing.
    return RowOnArea(kansuu, height) && RowOnArea(kinji, height) && std::abs(*kansuu - *kinji) <= 1;
}

std::vector<TStretch> AgreeingStretches(const TCurveTrace& kansuu, const TCurveTrace& kinji,
                                        std::int32_t height) {
    std::vector<TStretch> stretches;
    // Columns past the end of the shorter trace are not compared.
    const std::size_t columns = std::min(kansuu.Rows.size(), kinji.Rows.size());
    for (std::size_t c = 0; c < columns; ++c) {
        if (!ColumnAgrees(kansuu.Rows[c], kinji.Rows[c], height)) continue;
        const auto column = static_cast<std::int32_t>(c);
        if (!stretches.empty() && stretches.back().Last == column - 1) {
            stretches.back().Last = column;
        } else {
            stretches.push_back({column, column});
        }
    }
    return stretches;
}

namespace {

// Stretches with no more than this many columns between them are told as one: the rows there
// part by two or three, which no eye sees, and the sentence stays a few pieces long.
constexpr std::int32_t kToldGap = 4;

std::vector<TStretch> Joined(std::span<const TStretch> stretches) {
    std::vector<TStretch> joined;
    for (const TStretch& stretch : stretches) {
        // Counts the columns strictly between two runs: 8 and 13 have 13 - 8 - 1 = 4 and join,
        // while 20 and 26 have 5 and stay apart.
        if (!joined.empty() && stretch.First - joined.back().Last - 1 <= kToldGap) {
            joined.back().Last = stretch.Last;
        } else {
            joined.push_back(stretch);
        }
    }
    return joined;
}

}  // namespace

std::string AgreementSentence(std::span<const TStretch> agreeing, std::int32_t gentenX,
                              std::int32_t memori) {
    if (agreeing.empty()) return "近似多項式は関数と 1 ドット以内で重なっていません。";
    const std::vector<TStretch> stretches = Joined(agreeing);
    const auto x = [&](std::int32_t column) {
        // Column 0 with origin 4 and graduation 100 gives -0.04; memori must not be zero.
        return DecimalText(static_cast<double>(column - gentenX) / memori, 2);
    };
    std::string sentence = "近似多項式は ";
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        if (k > 0) sentence += "、";
        const TStretch& stretch = stretches[k];
        sentence += "x が " + x(stretch.First) +
                    (stretch.First == stretch.Last ? " で" : " から " + x(stretch.Last) + " まで");
    }
    return sentence + "関数と 1 ドット以内で重なっています。";
}

}  // namespace kinji
