#include <algorithm>
#include <array>
#include <cmath>

#include "base/checked.h"
#include "base/checked_double.h"
#include "series/series.h"

namespace kinji {

namespace {

constexpr double kFreeze = 1000.0;

const double* KeisuuOfKansuu() { return Keisuu.data() + (KansuuNo - 1) * KeisuuColumns; }

// Functions 1 to 4 are summed in powers of x, 5 to 8 in powers of x * x.
long double HornerArgument(long double x) { return InPowersOfX(KansuuNo) ? x : x * x; }

// The partial sum from Horner's value r at x; an infinity or NaN where it fails.
long double Finish(double r, long double x) { return HasLeadingX(KansuuNo) ? r * x : r; }

// Horner's scheme in t. The running value is rounded to double after every step and frozen once
// its magnitude reaches 1000.
double Horner(const double* c, int n, long double t) {
    double r = 0.0;
    for (int i = n; i >= 0 && std::fabs(r) < kFreeze; --i) {
        r = static_cast<double>(r * t + c[i]);
    }
    return r;
}

// Horner for several arguments at once, each exactly as above. Every step waits for the
// rounding of the one before through memory; interleaving independent sums hides that wait.
// Arguments that are doubles (x itself) are held as doubles: the x87 unit loads them cheaper.
template <typename Argument, std::size_t N>
std::array<double, N> HornerEach(const double* c, int n, const std::array<Argument, N>& t) {
    std::array<double, N> r{};
    for (int i = n; i >= 0; --i) {
        bool anyRunning = false;
        for (std::size_t j = 0; j < N; ++j) {
            // Read once into the x87 unit, where the step works, rather than through SSE.
            const long double value = r[j];
            if (std::fabs(value) < kFreeze) {
                r[j] = static_cast<double>(value * t[j] + c[i]);
                anyRunning = true;
            }
        }
        if (!anyRunning) break;
    }
    return r;
}

// KinjiValues with the Horner arguments held as Argument, eight points at a time.
template <typename Argument>
std::size_t KinjiValuesOf(std::span<const double> xs, std::span<double> ys) {
    constexpr std::size_t kAtOnce = 8;
    for (std::size_t k = 0; k < xs.size(); k += kAtOnce) {
        const std::size_t m = std::min(kAtOnce, xs.size() - k);
        std::array<Argument, kAtOnce> t{};
        for (std::size_t j = 0; j < m; ++j) t[j] = static_cast<Argument>(HornerArgument(xs[k + j]));
        const std::array<double, kAtOnce> r = HornerEach(KeisuuOfKansuu(), Kousuu, t);
        for (std::size_t j = 0; j < m; ++j) {
            const double y = static_cast<double>(Finish(r[j], xs[k + j]));
            if (!std::isfinite(y)) return k + j;
            ys[k + j] = y;
        }
    }
    return xs.size();
}

}  // namespace

double KinjiValue(double x) {
    if (KansuuNo < 1 || KansuuNo > KansuuCount) return 0.0;
    if (Kousuu > KousuuMax) FailRange();
    const long double xl = x;
    return CheckedDouble(Finish(Horner(KeisuuOfKansuu(), Kousuu, HornerArgument(xl)), xl));
}

std::size_t KinjiValues(std::span<const double> xs, std::span<double> ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (KansuuNo < 1 || KansuuNo > KansuuCount) {
        std::fill_n(ys.begin(), n, 0.0);
        return n;
    }
    if (Kousuu > KousuuMax) return 0;
    // x is a double; x * x is not.
    return InPowersOfX(KansuuNo) ? KinjiValuesOf<double>(xs.first(n), ys)
                                 : KinjiValuesOf<long double>(xs.first(n), ys);
}

}  // namespace kinji
