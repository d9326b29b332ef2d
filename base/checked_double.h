#pragma once

#include <cmath>

#include "base/failure.h"

namespace kinji {

// A result stored as a double; an infinity or NaN fails instead of being returned.
inline double CheckedDouble(double d) {
    if (std::isnan(d)) Fail(MsgInvalidFloat);
    if (std::isinf(d)) Fail(MsgFloatOverflow);
    return d;
}

}  // namespace kinji
