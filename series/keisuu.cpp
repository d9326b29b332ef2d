/*
 * Fills the table Keisuu with power series coefficients, one row after another. MakeKeisuu sets
 * the leading entries of a row by hand, and FillFrom computes the rest in rising order, since a
 * recurrence reads the entry stored just before. The table holds zeros until MakeKeisuu has run.
 */
#include <algorithm>
#include <cstdint>

#include "base/checked.h"
#include "base/extended.h"
#include "series/series.h"

namespace kinji {

std::array<double, KansuuCount * KeisuuColumns> Keisuu{};

namespace {

using Row = double*;

// Rows count from 1, so row 1 starts at index 0.
Row KeisuuRow(int k) { return Keisuu.data() + (k - 1) * KeisuuColumns; }

// Each entry comes from the stored double before it; the product (taken before the quotient)
// and the quotient are extended, rounded to double when stored.
double Next(std::int32_t factor, double previous, std::int32_t divisor) {
    return static_cast<double>(Extended(factor) * previous / divisor);
}

template <typename Entry>
void FillFrom(Row c, int first, Entry entry) {
    // Entry first - 1 must be set already, as the first step reads it.
    for (std::int32_t i = first; i <= KousuuMax; ++i) c[i] = entry(i, c[i - 1]);
}

}  // namespace

void MakeKeisuu() {
    Row c = KeisuuRow(1);
    c[0] = 1.0;
    FillFrom(c, 1, [](std::int32_t, double) { return 1.0; });

    c = KeisuuRow(2);
    c[0] = 1.0;
    c[1] = -0.5;
    // From -0.5, i = 2 gives 1 * -0.5 / 4 = -0.125 and i = 3 gives 3 * -0.125 / 6 = -0.0625.
    FillFrom(c, 2, [](std::int32_t i, double p) {
        return Next(CheckedSub(CheckedMul(2, i), 3), p, CheckedMul(2, i));
    });

    c = KeisuuRow(3);
    c[0] = 1.0;
    FillFrom(c, 1, [](std::int32_t i, double p) { return Next(1, p, i); });

    c = KeisuuRow(4);
    c[0] = 0.0;
    FillFrom(c, 1, [](std::int32_t i, double) { return Next(-1, 1.0, i); });

    c = KeisuuRow(5);
    c[0] = 1.0;
    // The divisors are 6, 20, 42 and so on, which gives 1, -1/6, 1/120.
    FillFrom(c, 1, [](std::int32_t i, double p) {
        const std::int32_t twoI = CheckedMul(2, i);
        return Next(-1, p, CheckedMul(twoI, CheckedAdd(twoI, 1)));
    });

    c = KeisuuRow(6);
    c[0] = 1.0;
    FillFrom(c, 1, [](std::int32_t i, double p) {
        const std::int32_t twoI = CheckedMul(2, i);
        return Next(-1, p, CheckedMul(twoI, CheckedSub(twoI, 1)));
    });

    c = KeisuuRow(7);
    c[0] = 1.0;
    FillFrom(c, 1, [](std::int32_t i, double) {
        return Next(i % 2 == 1 ? -1 : 1, 1.0, CheckedAdd(CheckedMul(2, i), 1));
    });

    // Needs row 2 complete, so it has to stay after that row's fill.
    std::copy_n(KeisuuRow(2), KeisuuColumns, KeisuuRow(8));
}

}  // namespace kinji
