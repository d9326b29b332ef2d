/*
 * Rounds once to a scaled integer, then builds the text from its digits.
 */
#include "app/told_number.h"

#include <cmath>
#include <cstdlib>

namespace kinji {

std::string DecimalText(double x, int places) {
    long long scale = 1;
    for (int k = 0; k < places; ++k) scale *= 10;
    const long long scaled = std::llround(x * static_cast<double>(scale));
    const long long magnitude = std::llabs(scaled);
    std::string text = std::to_string(magnitude / scale);
    if (places > 0) {
        std::string fraction = std::to_string(magnitude % scale);
        // Restores leading zeros: 1.05 to two places leaves remainder 5, written "05".
        fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
        text += "." + fraction;
    }
    // Testing the rounded value makes -0.004 read 0.00.
    return (scaled < 0 ? "マイナス " : "") + text;
}

}  // namespace kinji
