#pragma once

// The framework's precondition check. It stays enabled in every build type (NDEBUG too) and
// names the expression, the source file and the line it is given, so that a failure reads
// the same on every platform and build:
//   Assertion failed: m_window, file src/System/Window, line 309
namespace gorv::priv {

// Writes the line above to stderr and aborts.
[[noreturn]] void assertionFailed(const char* expression, const char* file, unsigned line);

} // namespace gorv::priv

#define GORV_ASSERT(expression, file, line)                                                        \
    ((expression) ? static_cast<void>(0) : ::gorv::priv::assertionFailed(#expression, file, line))
