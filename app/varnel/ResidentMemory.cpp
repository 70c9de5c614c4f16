/*
 * Finds the VmRSS line in the process's status text and parses the number after its six-character
 * label; stoll skips leading blanks and stops before the unit.
 */
#include "app/varnel/ResidentMemory.h"

#include <fstream>
#include <string>

namespace Varnel {

std::int64_t ResidentMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0)
            continue;
        try {
            return std::stoll(line.substr(6));
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

}  // namespace Varnel
