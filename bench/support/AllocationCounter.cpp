/*
 * Counts heap allocations by replacing the global operator new and delete. Each form of new ends
 * in Allocate or AllocateAligned, which add one to a shared atomic counter before asking the C
 * heap for memory. Each form of delete passes its pointer to free and leaves the counter alone, so
 * the figure is a running total of requests, not of live blocks. Benchmarks read it before their
 * loop and hand that value back to get a per-iteration rate.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace Bench {
namespace {

// Relaxed: only the total matters, and the increment stays a single uncontended instruction.
std::atomic<std::uint64_t> g_allocations{0};

void* Allocate(std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which AllocateOrThrow would take for exhausted memory, so an
    // empty request asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    // For example, 20 bytes aligned to 16 become (20 + 15) / 16 * 16 = 32. A size of 0 rounds to 0
    // and takes one full alignment unit instead.
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment))
        return p;
    throw std::bad_alloc();
}

}  // namespace

std::uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void ReportAllocationsPerOp(benchmark::State& state, std::uint64_t before) {
    // Read the total first: adding the counter below may itself allocate, and that must not be
    // charged to the benchmark. 300 new allocations over 100 iterations report 3.
    const auto allocations = static_cast<double>(AllocationCount() - before);
    const auto iterations = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["allocs_per_op"] = benchmark::Counter(allocations / iterations);
}

}  // namespace Bench

void* operator new(std::size_t size) {
    return Bench::AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return Bench::AllocateOrThrow(size);
}
// The nothrow forms skip the throwing helper, so the caller sees failure as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Bench::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Bench::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Bench::AllocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Bench::AllocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Bench::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Bench::AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// <new> declares the sized forms only when sized deallocation is on, which clang 14 leaves off.
void operator delete(void* p, std::size_t) noexcept;
void operator delete[](void* p, std::size_t) noexcept;
void operator delete(void* p, std::size_t, std::align_val_t) noexcept;
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept;
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Called when a constructor throws inside new (std::nothrow).
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// free also releases aligned_alloc memory, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
