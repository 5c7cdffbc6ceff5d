#pragma once
// Counts a program's heap allocations, for the benchmarks and tests that show a path allocates
// nothing once warmed up. It replaces the global operator new and delete, so include it in exactly
// one file of a program, and only of a benchmark or test program (never of the game).

#include <atomic>
#include <cstdlib>
#include <new>

namespace ls {

/// Every operator new of the program so far.
inline std::atomic<long> heapAllocations{0};

}  // namespace ls

void* operator new(std::size_t size) {
    ls::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The counting operator new above takes its memory from malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
