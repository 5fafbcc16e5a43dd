#include "Graphics/FileReplacement.hpp"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

namespace gorv::priv {

namespace {

namespace fs = std::filesystem;

std::error_code lastError() {
    return errno != 0 ? std::error_code(errno, std::generic_category())
                      : std::make_error_code(std::errc::io_error);
}

// Writes all bytes, flushes and closes the stream, which is gone afterwards in every case.
std::error_code writeAndClose(std::FILE* file, const std::vector<unsigned char>& bytes) {
    errno = 0;
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    std::error_code error = written ? std::error_code() : lastError();
    if (std::fclose(file) != 0 && !error)
        error = lastError();
    return error;
}

// A new file in the target's folder, named after it and hidden; null with errno set on failure.
std::FILE* createBeside(const fs::path& target, fs::path& created) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        created = target.parent_path() /
                  ("." + target.filename().string() + "." + std::to_string(random()) + ".tmp");
        errno = 0;
        // "x": fails instead of opening a file that exists.
        if (std::FILE* file = std::fopen(created.string().c_str(), "wbx"))
            return file;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

// What a symbolic link points to, as opening it would write.
fs::path targetOf(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error)))
        return path;
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved;
}

std::error_code writeInPlace(const fs::path& target, const std::vector<unsigned char>& bytes) {
    errno = 0;
    std::FILE* file = std::fopen(target.string().c_str(), "wb");
    return file ? writeAndClose(file, bytes) : lastError();
}

} // namespace

std::error_code replaceFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
    // A path that cannot be looked at is left to fopen, which reports why.
    std::error_code ignored;
    const fs::path target = targetOf(path);
    const fs::file_status existing = fs::status(target, ignored);
    const bool exists = fs::exists(existing);
    if (exists && !fs::is_regular_file(existing))
        return writeInPlace(target, bytes);
    fs::path temporary;
    std::FILE* file = createBeside(target, temporary);
    if (!file)
        return lastError();
    std::error_code error = writeAndClose(file, bytes);
    if (!error && exists)
        fs::permissions(temporary, existing.permissions(), error);
    if (!error)
        fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, ignored);
    }
    return error;
}

} // namespace gorv::priv
