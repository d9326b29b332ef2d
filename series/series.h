#pragma once

// The eight functions of the program: their texts, exact values, power-series coefficients and
// partial sums. Intermediates are carried in the x87 extended format and stored as doubles.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kinji {

inline constexpr int KansuuCount = 8;
inline constexpr int KeisuuColumns = 51;
inline constexpr int KousuuMax = KeisuuColumns - 1;

// Functions 1 to 4 are expanded in powers of x, 5 to 8 in powers of x^2.
constexpr bool InPowersOfX(int no) { return no <= 4; }
// Functions 5 and 7 are odd: their series in x^2 is multiplied by x.
constexpr bool HasLeadingX(int no) { return no == 5 || no == 7; }
// The degree of the partial sum of index kousuu of function no.
constexpr int KinjiDegree(int no, int kousuu) {
    return InPowersOfX(no) ? kousuu : 2 * kousuu + (HasLeadingX(no) ? 1 : 0);
}
// Functions 2 and 8 have the two longest formulas, shown in a smaller type.
constexpr bool HasLongShiki(int no) { return no == 2 || no == 8; }
// Functions 2 and 4 are defined only up to x = 1: their exact curve ends there.
constexpr bool EndsAtOne(int no) { return no == 2 || no == 4; }
// Function 8 is defined only on [-1, 1]: its exact curve is drawn from -1 to just past 1.
constexpr bool OnUnitInterval(int no) { return no == 8; }

// The selected function, 1 to 8 (0 before the first selection).
extern std::uint8_t KansuuNo;
// The degree index of the partial sum, 0 to 50.
extern std::uint8_t Kousuu;

// Indexed 1 to 8; element 0 is an empty text.
extern const std::array<std::string_view, KansuuCount + 1> KansuuNames;
extern const std::array<std::string_view, KansuuCount + 1> KinjiShiki;

// Row k (1 to 8) starts at element (k - 1) * 51.
extern std::array<double, KansuuCount * KeisuuColumns> Keisuu;

void MakeKeisuu();

// The exact value of function KansuuNo at x, with the sentinels +-1000 where it is undefined.
double KansuuValue(double x);

// The partial sum of index Kousuu of function KansuuNo at x.
double KinjiValue(double x);

// KinjiValue at each of xs, written to ys in order; quicker than one point at a time. Returns
// how many values it wrote: it stops before a point at which KinjiValue fails.
std::size_t KinjiValues(std::span<const double> xs, std::span<double> ys);
// The same for partial sum `kousuu` of function `kansuu`, whatever KansuuNo and Kousuu are.
std::size_t KinjiValuesOf(int kansuu, int kousuu, std::span<const double> xs, std::span<double> ys);

}  // namespace kinji
