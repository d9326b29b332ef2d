#pragma once

#include <cmath>

#include "base/failure.h"

namespace kinji {

// Stores an extended value as a double; an infinity or NaN fails instead of being returned.
inline double CheckedDouble(long double v) {
    const double d = static_cast<double>(v);
    if (std::isnan(d)) Fail(MsgInvalidFloat);
    if (std::isinf(d)) Fail(MsgFloatOverflow);
    return d;
}

}  // namespace kinji
