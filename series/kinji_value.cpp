#include <algorithm>
#include <array>
#include <cmath>

#include "base/checked.h"
#include "base/checked_double.h"
#include "base/extended.h"
#include "series/series.h"

namespace kinji {

namespace {

constexpr double kFreeze = 1000.0;
constexpr std::size_t kAtOnce = 8;

const double* KeisuuOfKansuu(int kansuu) { return Keisuu.data() + (kansuu - 1) * KeisuuColumns; }

// Functions 1 to 4 are summed in powers of x, 5 to 8 in powers of x * x.
Extended HornerArgument(int kansuu, double x) {
    const Extended xe = x;
    return InPowersOfX(kansuu) ? xe : xe * xe;
}

// The partial sum from Horner's value r at x, stored as a double: an infinity or NaN where it
// fails.
double Finish(int kansuu, double r, double x) {
    return HasLeadingX(kansuu) ? static_cast<double>(Extended(r) * x) : r;
}

// Horner's scheme in t for up to N points, each on its own. The running value is rounded to
// double after every step and frozen once its magnitude reaches 1000. Every step waits for the
// rounding of the one before; interleaving independent sums hides that wait.
template <std::size_t N>
std::array<double, N> Horner(const double* c, int n, const std::array<Extended, N>& t) {
    std::array<double, N> r{};
    for (int i = n; i >= 0; --i) {
        bool anyRunning = false;
        for (std::size_t j = 0; j < N; ++j) {
            if (std::fabs(r[j]) < kFreeze) {
                r[j] = MulAddToDouble(r[j], t[j], c[i]);
                anyRunning = true;
            }
        }
        if (!anyRunning) break;
    }
    return r;
}

}  // namespace

double KinjiValue(double x) {
    if (KansuuNo < 1 || KansuuNo > KansuuCount) return 0.0;
    if (Kousuu > KousuuMax) FailRange();
    const double r = Horner<1>(KeisuuOfKansuu(KansuuNo), Kousuu, {HornerArgument(KansuuNo, x)})[0];
    return CheckedDouble(Finish(KansuuNo, r, x));
}

std::size_t KinjiValues(std::span<const double> xs, std::span<double> ys) {
    return KinjiValuesOf(KansuuNo, Kousuu, xs, ys);
}

std::size_t KinjiValuesOf(int kansuu, int kousuu, std::span<const double> xs,
                          std::span<double> ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (kansuu < 1 || kansuu > KansuuCount) {
        std::fill_n(ys.begin(), n, 0.0);
        return n;
    }
    if (kousuu < 0 || kousuu > KousuuMax) return 0;
    for (std::size_t k = 0; k < n; k += kAtOnce) {
        const std::size_t m = std::min(kAtOnce, n - k);
        std::array<Extended, kAtOnce> t{};
        for (std::size_t j = 0; j < m; ++j) t[j] = HornerArgument(kansuu, xs[k + j]);
        const std::array<double, kAtOnce> r = Horner(KeisuuOfKansuu(kansuu), kousuu, t);
        for (std::size_t j = 0; j < m; ++j) {
            const double y = Finish(kansuu, r[j], xs[k + j]);
            if (!std::isfinite(y)) return k + j;
            ys[k + j] = y;
        }
    }
    return n;
}

}  // namespace kinji
