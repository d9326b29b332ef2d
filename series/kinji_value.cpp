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

const double* KeisuuOfKansuu() { return Keisuu.data() + (KansuuNo - 1) * KeisuuColumns; }

// Functions 1 to 4 are summed in powers of x, 5 to 8 in powers of x * x.
Extended HornerArgument(double x) {
    const Extended xe = x;
    return InPowersOfX(KansuuNo) ? xe : xe * xe;
}

// The partial sum from Horner's value r at x, stored as a double: an infinity or NaN where it
// fails.
double Finish(double r, double x) {
    return HasLeadingX(KansuuNo) ? static_cast<double>(Extended(r) * x) : r;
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
    const double r = Horner<1>(KeisuuOfKansuu(), Kousuu, {HornerArgument(x)})[0];
    return CheckedDouble(Finish(r, x));
}

std::size_t KinjiValues(std::span<const double> xs, std::span<double> ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (KansuuNo < 1 || KansuuNo > KansuuCount) {
        std::fill_n(ys.begin(), n, 0.0);
        return n;
    }
    if (Kousuu > KousuuMax) return 0;
    for (std::size_t k = 0; k < n; k += kAtOnce) {
        const std::size_t m = std::min(kAtOnce, n - k);
        std::array<Extended, kAtOnce> t{};
        for (std::size_t j = 0; j < m; ++j) t[j] = HornerArgument(xs[k + j]);
        const std::array<double, kAtOnce> r = Horner(KeisuuOfKansuu(), Kousuu, t);
        for (std::size_t j = 0; j < m; ++j) {
            const double y = Finish(r[j], xs[k + j]);
            if (!std::isfinite(y)) return k + j;
            ys[k + j] = y;
        }
    }
    return n;
}

}  // namespace kinji
