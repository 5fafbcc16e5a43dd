#include "WavFile.hpp"

#include "support/FloatBits.hpp"

namespace gorv::test {

namespace {

constexpr std::uint32_t SampleRate = 22050;
constexpr std::uint16_t Channels = 2;

// WAV format tags.
constexpr std::uint16_t Pcm = 1;
constexpr std::uint16_t IeeeFloat = 3;
constexpr std::uint16_t ALawTag = 6;
constexpr std::uint16_t MuLawTag = 7;

void putLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<std::uint8_t>& bytes, const char* tag) {
    // Byte by byte: GCC 12 at -O3 misreads a range insert at the end of an empty vector as an
    // overflow (-Wstringop-overflow).
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The segment of a G.711 compander: the smallest s, at most 7, for which the magnitude has no
// bit set from bit 5 + s up.
int segmentOf(int magnitude) {
    int segment = 0;
    while (segment < 7 && (magnitude >> (5 + segment)) != 0)
        ++segment;
    return segment;
}

// G.711 mu-law of a 16-bit sample.
std::uint8_t muLawOf(std::int16_t sample) {
    constexpr int Bias = 0x84;
    const int sign = sample < 0 ? 0x80 : 0;
    int magnitude = sample < 0 ? -static_cast<int>(sample) : sample;
    magnitude = (magnitude > 32635 ? 32635 : magnitude) + Bias;
    const int segment = segmentOf(magnitude >> 3);
    const int mantissa = (magnitude >> (segment + 3)) & 0x0F;
    return static_cast<std::uint8_t>(~(sign | segment << 4 | mantissa));
}

// G.711 A-law of a 16-bit sample, from its 13 most significant bits.
std::uint8_t aLawOf(std::int16_t sample) {
    int value = sample >> 3;
    const int mask = value >= 0 ? 0xD5 : 0x55;
    if (value < 0)
        value = -value - 1;
    const int segment = segmentOf(value);
    const int mantissa = segment < 2 ? (value >> 1) & 0x0F : (value >> segment) & 0x0F;
    return static_cast<std::uint8_t>((segment << 4 | mantissa) ^ mask);
}

struct Layout {
    std::uint16_t tag;
    std::uint16_t bitsPerSample;
};

// The tag and sample size of each WavFormat, in the order of its enumerators.
constexpr Layout Layouts[] = {{Pcm, 8},        {Pcm, 16},    {Pcm, 24},    {Pcm, 32},
                              {IeeeFloat, 32}, {ALawTag, 8}, {MuLawTag, 8}};

void putSample(std::vector<std::uint8_t>& bytes, std::int16_t sample, WavFormat format) {
    const auto wide = static_cast<std::uint32_t>(static_cast<std::int32_t>(sample));
    switch (format) {
    case WavFormat::Unsigned8:
        bytes.push_back(static_cast<std::uint8_t>((sample >> 8) + 128));
        return;
    case WavFormat::Signed16:
        putLittleEndian(bytes, wide, 2);
        return;
    case WavFormat::Signed24:
        putLittleEndian(bytes, wide << 8, 3);
        return;
    case WavFormat::Signed32:
        putLittleEndian(bytes, wide << 16, 4);
        return;
    case WavFormat::Float32:
        putLittleEndian(bytes, bitsOf(static_cast<float>(sample) / 32768.0f), 4);
        return;
    case WavFormat::ALaw:
        bytes.push_back(aLawOf(sample));
        return;
    case WavFormat::MuLaw:
        bytes.push_back(muLawOf(sample));
        return;
    }
}

} // namespace

std::vector<std::uint8_t> wavFile(const Frames& frames, WavFormat format) {
    const Layout layout = Layouts[static_cast<int>(format)];
    const std::uint16_t blockAlign = Channels * layout.bitsPerSample / 8;
    const auto dataSize = static_cast<std::uint32_t>(frames.size() * blockAlign);
    // Formats other than integer PCM carry the size of a (here empty) extension.
    const std::uint32_t formatSize = layout.tag == Pcm ? 16 : 18;
    std::vector<std::uint8_t> bytes;
    putTag(bytes, "RIFF");
    putLittleEndian(bytes, 4 + (8 + formatSize) + (8 + dataSize), 4);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putLittleEndian(bytes, formatSize, 4);
    putLittleEndian(bytes, layout.tag, 2);
    putLittleEndian(bytes, Channels, 2);
    putLittleEndian(bytes, SampleRate, 4);
    putLittleEndian(bytes, SampleRate * blockAlign, 4);
    putLittleEndian(bytes, blockAlign, 2);
    putLittleEndian(bytes, layout.bitsPerSample, 2);
    if (formatSize == 18)
        putLittleEndian(bytes, 0, 2);
    putTag(bytes, "data");
    putLittleEndian(bytes, dataSize, 4);
    for (const Frame& frame : frames) {
        putSample(bytes, frame.left, format);
        putSample(bytes, frame.right, format);
    }
    return bytes;
}

} // namespace gorv::test
