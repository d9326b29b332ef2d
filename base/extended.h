#pragma once

// Extended: the number format in which the program carries every intermediate, the x87 extended
// format (64-bit significand, round to nearest), stored as doubles between steps. This is the
// one place that picks how it is computed: by the x87 unit where the processor has one, in
// integers everywhere else (and on x86 too when built with KINJI_SOFT_EXTENDED, to test that
// path there). Both give the same bits; the tests hold them against each other.

#if defined(__x86_64__) && !defined(KINJI_SOFT_EXTENDED)
#include "base/hard_extended.h"
namespace kinji {
using Extended = HardExtended;
}
#else
#include "base/soft_extended.h"
namespace kinji {
using Extended = SoftExtended;
}
#endif
