#include <cmath>

#include "base/checked_double.h"
#include "base/extended.h"
#include "series/series.h"

namespace kinji {

namespace {

constexpr double kPole = 1000.0;

// The guards compare 1 - x in extended precision against the extended constants nearest 0.001
// and 0.0001 (not the doubles nearest them).
const Extended kOne = 1;
const Extended kNearPole = kOne / 1000;
const Extended kNearLogPole = kOne / 10000;

double Reciprocal(double x) {
    const Extended d = kOne - x;
    if (Fabs(d) < kNearPole) return x <= 1.0 ? kPole : -kPole;
    return static_cast<double>(kOne / d);
}

double SqrtOneMinus(double x) {
    if (x > 1.0) return -kPole;
    return static_cast<double>(Sqrt(kOne - x));
}

double LogOneMinus(double x) {
    const Extended d = kOne - x;
    if (d < kNearLogPole) return -kPole;
    return static_cast<double>(std::log(d.ToLongDouble()));
}

double SqrtOneMinusSquare(double x) {
    if (std::fabs(x) > 1.0) return -kPole;
    const Extended xe = x;
    return static_cast<double>(Sqrt(kOne - xe * xe));
}

}  // namespace

// The transcendental functions come from the platform's library in its widest format, and their
// last bits differ between platforms. On x86 glibc's expl, logl, sinl, cosl and atanl compute in
// the x87 extended format; on arm64 glibc's are binary128. Under this emscripten (Debian's 3.1.6)
// sinl, cosl and atanl are binary128 too, but expl and logl are musl's double exp and log: there
// eˣ and log(1 − x) take their argument rounded to a double and are exact to a double only.
double KansuuValue(double x) {
    const long double widest = x;
    switch (KansuuNo) {
        case 1:
            return Reciprocal(x);
        case 2:
            return SqrtOneMinus(x);
        case 3:
            return CheckedDouble(static_cast<double>(std::exp(widest)));
        case 4:
            return LogOneMinus(x);
        case 5:
            return static_cast<double>(std::sin(widest));
        case 6:
            return static_cast<double>(std::cos(widest));
        case 7:
            return static_cast<double>(std::atan(widest));
        case 8:
            return SqrtOneMinusSquare(x);
        default:
            return 0.0;
    }
}

}  // namespace kinji
