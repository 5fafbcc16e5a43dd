#pragma once

#include <cstddef>

namespace gorv::bench {

// The number of calls of the global operator new (every form) in this process so far; linking
// AllocationCount.cpp replaces the operator to count them.
std::size_t allocationCount();

} // namespace gorv::bench
