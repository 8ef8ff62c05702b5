// Counts the allocations of the test program, to show that steady work allocates nothing.
#pragma once

#include <cstddef>

namespace engine::test {

/// Every `operator new` since the program started.
std::size_t Allocations();

} // namespace engine::test
