#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// varnel-bench replaces the global operator new and delete to count allocations, so that a
// benchmark can show that its steady state does not touch the heap:
//
//   const auto before = Bench::AllocationCount();
//   for (auto _ : state) { ... }
//   Bench::ReportAllocationsPerOp(state, before);   // user counter "allocs_per_op"
namespace Bench {

// Calls of any global operator new since start-up, on every thread.
std::uint64_t AllocationCount();

// Sets the counter "allocs_per_op": allocations since `before`, per iteration of `state`.
void ReportAllocationsPerOp(benchmark::State& state, std::uint64_t before);

// Counts the allocations made while it is alive.
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

}  // namespace Bench
