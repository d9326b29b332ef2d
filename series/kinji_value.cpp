#include <cmath>

#include "base/checked.h"
#include "base/checked_double.h"
#include "series/series.h"

namespace kinji {

namespace {

constexpr double kFreeze = 1000.0;

// Horner's scheme in x (functions 1 to 4) or in x * x (5 to 8). The running value is rounded to
// double after every step and frozen once its magnitude reaches 1000.
double Horner(const double* c, int n, long double t) {
    double r = 0.0;
    for (int i = n; i >= 0 && std::fabs(r) < kFreeze; --i) {
        r = static_cast<double>(r * t + c[i]);
    }
    return r;
}

}  // namespace

double KinjiValue(double x) {
    if (KansuuNo < 1 || KansuuNo > KansuuCount) return 0.0;
    if (Kousuu > KousuuMax) FailRange();
    const double* c = Keisuu.data() + (KansuuNo - 1) * KeisuuColumns;
    const long double xl = x;
    if (InPowersOfX(KansuuNo)) return CheckedDouble(Horner(c, Kousuu, xl));
    const double r = Horner(c, Kousuu, xl * xl);
    if (HasLeadingX(KansuuNo)) return CheckedDouble(r * xl);
    return CheckedDouble(r);
}

}  // namespace kinji
