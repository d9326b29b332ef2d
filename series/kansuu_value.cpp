#include <cmath>

#include "base/checked_double.h"
#include "series/series.h"

namespace kinji {

namespace {

constexpr double kPole = 1000.0;

// The guards compare 1 - x in extended precision against extended constants.
double Reciprocal(double x) {
    const long double d = 1.0L - x;
    if (std::fabs(d) < 0.001L) return x <= 1.0 ? kPole : -kPole;
    return static_cast<double>(1.0L / d);
}

double SqrtOneMinus(double x) {
    if (x > 1.0) return -kPole;
    return static_cast<double>(std::sqrt(1.0L - x));
}

double LogOneMinus(double x) {
    const long double d = 1.0L - x;
    if (d < 0.0001L) return -kPole;
    return static_cast<double>(std::log(d));
}

double SqrtOneMinusSquare(double x) {
    if (std::fabs(x) > 1.0) return -kPole;
    const long double xl = x;
    return static_cast<double>(std::sqrt(1.0L - xl * xl));
}

}  // namespace

double KansuuValue(double x) {
    const long double xl = x;
    switch (KansuuNo) {
        case 1:
            return Reciprocal(x);
        case 2:
            return SqrtOneMinus(x);
        case 3:
            return CheckedDouble(std::exp(xl));
        case 4:
            return LogOneMinus(x);
        case 5:
            return static_cast<double>(std::sin(xl));
        case 6:
            return static_cast<double>(std::cos(xl));
        case 7:
            return static_cast<double>(std::atan(xl));
        case 8:
            return SqrtOneMinusSquare(x);
        default:
            return 0.0;
    }
}

}  // namespace kinji
