#pragma once

// The median time of a piece of work over many repetitions, with a steady clock: plain C++, for
// the benchmarks that run wherever the Qt-free libraries run (natively, under qemu and node).

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace kinji {

// In the unit's ticks, std::micro or std::milli.
template <typename Unit, typename Work>
double MedianTime(int repetitions, Work work) {
    std::vector<double> times;
    for (int k = 0; k < repetitions; ++k) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, Unit>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + repetitions / 2, times.end());
    return times[static_cast<std::size_t>(repetitions / 2)];
}

}  // namespace kinji
