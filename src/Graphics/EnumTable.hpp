#pragma once

#include <cstddef>
#include <type_traits>

#include <gorv/System/Assert.hpp>

namespace gorv::priv {

// The row of a table indexed by an enumerator. A value outside the table, negative ones too, is
// a programming error: the assertion "false" with the caller's file and line.
template <typename Row, std::size_t Size, typename Enum>
const Row& tableRow(const Row (&table)[Size], Enum value, const char* file, unsigned line) {
    using Index = std::make_unsigned_t<std::underlying_type_t<Enum>>;
    const auto index = static_cast<Index>(value);
    if (index >= Size)
        GORV_ASSERT(false, file, line);
    return table[index];
}

} // namespace gorv::priv
