#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>

#include <gorv/Graphics/Image.hpp>

#include "Graphics/ImageTesting.hpp"

// Decodes each file named on the command line and every shorter prefix of it, and writes one
// line per decode: the file, the length, then the size and a digest of the pixels, or the
// failure line. Run twice with different allocator fill patterns, equal output shows that no
// decoded pixel and no reason came from memory that was never written.
namespace {

// FNV-1a, 64 bits.
std::uint64_t digestOf(const gorv::test::Bytes& bytes) {
    std::uint64_t digest = 14695981039346656037u;
    for (unsigned char byte : bytes)
        digest = (digest ^ byte) * 1099511628211u;
    return digest;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const gorv::test::Bytes file = gorv::test::readFile(argv[i]);
        for (std::size_t length = 0; length <= file.size(); ++length) {
            std::ostringstream failure;
            std::streambuf* const standardError = std::cerr.rdbuf(failure.rdbuf());
            gorv::Image image;
            const bool decoded =
                image.loadFromMemory(file.data(), static_cast<unsigned int>(length));
            std::cout << argv[i] << ' ' << length << ' ';
            if (decoded)
                std::cout << image.getSize().x << 'x' << image.getSize().y << ' '
                          << digestOf(gorv::test::pixelsOf(image)) << '\n';
            else
                std::cout << failure.str();
            std::cerr.rdbuf(standardError);
        }
    }
    return 0;
}
