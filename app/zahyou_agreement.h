#pragma once

// Where the partial sum agrees with the function in the picture: the columns of the graph area
// where both curves lie on it and their rows differ by at most one. As the degree steps, these
// stretches grow; the window tells them in words.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "graph/curve_trace.h"

namespace kinji {

// A run of agreeing columns, its first and last.
struct TStretch {
    std::int32_t First = 0;
    std::int32_t Last = 0;
    bool operator==(const TStretch&) const = default;
};

// Whether a curve's row in a column lies on a graph area of that height.
bool RowOnArea(const std::optional<std::int32_t>& row, std::int32_t height);

// Whether a column agrees: both curves' rows in it on an area of that height, at most one apart.
bool ColumnAgrees(const std::optional<std::int32_t>& kansuu,
                  const std::optional<std::int32_t>& kinji, std::int32_t height);

// The agreeing columns of two curves over a graph area of that height, in runs, from the left.
std::vector<TStretch> AgreeingStretches(const TCurveTrace& kansuu, const TCurveTrace& kinji,
                                        std::int32_t height);

// The sentence that tells them, each stretch from its first column's x to its last's in grid
// units, to two decimals (a stretch of one column at its x): "近似多項式は x が マイナス 0.17 から
// 0.16 まで関数と 1 ドット以内で重なっています。", or that they agree nowhere. Stretches with at
// most four columns between them are told as one.
std::string AgreementSentence(std::span<const TStretch> stretches, std::int32_t gentenX,
                              std::int32_t memori);

}  // namespace kinji
