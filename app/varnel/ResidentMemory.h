#pragma once

#include <cstdint>

namespace Varnel {

// The process's resident set (VmRSS of /proc/self/status) in KiB; 0 where it cannot be read.
std::int64_t ResidentMemoryKb();

// The levels a soak run plays before it takes its first memory reading: pools, caches and the
// allocator's arenas have grown to their working size by then.
constexpr int WarmUpLevels(int levels) {
    return levels / 10 > 1 ? levels / 10 : 1;
}

}  // namespace Varnel
