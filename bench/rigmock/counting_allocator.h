// Counts every heap allocation of the benchmark program, so a loop can show that it makes none.
#pragma once

#include <cstdint>

namespace rigmock::bench {

// Heap allocations made so far through operator new, in any thread.
std::uint64_t allocation_count();

}  // namespace rigmock::bench
