#include <cmath>

#include "base/checked_double.h"
#include "base/extended.h"
#include "base/extended_functions.h"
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
    return static_cast<double>(Ln(d));
}

double SqrtOneMinusSquare(double x) {
    if (std::fabs(x) > 1.0) return -kPole;
    const Extended xe = x;
    return static_cast<double>(Sqrt(kOne - xe * xe));
}

}  // namespace

// The transcendental functions are the program's own (base/extended_functions.h), in the
// extended format, so that every processor gives the same values.
double KansuuValue(double x) {
    const Extended xe = x;
    switch (KansuuNo) {
        case 1:
            return Reciprocal(x);
        case 2:
            return SqrtOneMinus(x);
        case 3:
            return CheckedDouble(static_cast<double>(Exp(xe)));
        case 4:
            return LogOneMinus(x);
        case 5:
            return static_cast<double>(Sin(xe));
        case 6:
            return static_cast<double>(Cos(xe));
        case 7:
            return static_cast<double>(Atan(xe));
        case 8:
            return SqrtOneMinusSquare(x);
        default:
            return 0.0;
    }
}

}  // namespace kinji
