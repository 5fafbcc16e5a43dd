/*
 * Replaces the global allocation operators so that each request adds one to a shared counter
 * before memory is asked for, even if it then fails; the deletes leave the counter alone.
 */
#include "AllocationCount.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made while other static objects are being constructed are
// counted too.
std::atomic<std::size_t> g_allocations{0};

} // namespace

std::size_t gorv::bench::allocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

// The standard library's array and nothrow forms call these two.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhaustion here, so an empty request
    // asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
