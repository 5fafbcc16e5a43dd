#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

namespace gorv::priv {

// Replaces the file at `path` with `bytes`, or leaves it as it was. The bytes go to a new file
// beside it, which is renamed over it only when every write, the flush and the close succeeded,
// so a failure leaves neither a partial file nor a damaged one. A replaced file keeps its
// permissions; a symbolic link is written through. A device or pipe, beside which nothing can be
// made, is written in place. The result is the first failure, or no error.
std::error_code replaceFile(const std::filesystem::path& path,
                            const std::vector<unsigned char>& bytes);

} // namespace gorv::priv
