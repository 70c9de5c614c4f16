#pragma once

#include <cstdint>

// Counts calls of the global operator new, for benchmarks that must not allocate. Used only until
// the shared counter in bench/support exists; then that one replaces operator new and this file's
// source compiles to nothing.
namespace CoreBench {

std::uint64_t AllocationCount();

}  // namespace CoreBench
