// Only one global operator new may exist in varnel-bench: step aside for the shared counter.
#if !__has_include("support/AllocationCounter.h")

#include "core/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace CoreBench {
namespace {
// Constant-initialised, so allocations made while static objects of other files are being built
// are already counted and are not wiped by a later start-up step.
std::atomic<std::uint64_t> g_allocations{0};
}

// Relaxed order is enough because the count guards no other memory; a caller reads it twice and
// uses the difference.
std::uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace CoreBench

namespace {

void* Allocate(std::size_t size) {
    // Counted before malloc runs, so a request that fails is counted too.
    CoreBench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would take for a lack of memory, so an
    // empty request asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    CoreBench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc takes a size that is a multiple of the alignment: 100 bytes at 64 become 163 /
    // 64 * 64 = 128. A size of 0 rounds to 0 and then asks for one whole alignment unit.
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment))
        return p;
    throw std::bad_alloc();
}
// malloc and aligned_alloc memory both go back through free, so each form of delete can do the
// same. The count is not lowered, since it counts calls and not live blocks.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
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

#endif
