#pragma once

// Callgrind's client requests, which do nothing outside valgrind; without valgrind's headers
// (Debian's valgrind package) they are left out and no instructions are counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
#endif
