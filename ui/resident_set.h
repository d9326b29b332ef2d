#pragma once

// Test and benchmark support: the process's resident set, as the kernel reports it.

#include <fstream>
#include <string>

namespace kinji {

inline long ResidentSetKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace kinji
