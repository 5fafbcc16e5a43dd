#include "Graphics/JpegDecoder.hpp"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "Graphics/ImageDecoder.hpp"

namespace gorv::priv {

namespace {

// Progressive and multi-scan files keep every coefficient of the picture while they decode;
// beyond this the decode fails ("Backing store not supported") instead of taking the memory.
constexpr long MemoryCap = 512L * 1024 * 1024;

thread_local char failureText[JMSG_LENGTH_MAX];

// libjpeg reports a fatal error through error_exit, which must not return. It jumps back into
// decodeJpeg, whose frame keeps no object that such a jump could skip; only libjpeg's own C
// frames lie between.
struct ErrorManager {
    jpeg_error_mgr library; // first, so that libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf exit;
};

[[noreturn]] void exitWithMessage(j_common_ptr info) {
    info->err->format_message(info, failureText);
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->exit, 1);
}

// Warnings (corrupt data that libjpeg decodes anyway, a file cut short) are not reported.
void ignoreMessage(j_common_ptr, int) {}

// Releases libjpeg's memory however the decode ends; harmless before jpeg_create_decompress,
// since libjpeg destroys nothing while its memory manager is null.
struct Decompressor {
    jpeg_decompress_struct info{};
    ErrorManager error{};
    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

// How the decoded channels become red, green and blue, as stb_image 2.27 converts them.
enum class Conversion {
    Grey,
    Rgb,
    // Adobe CMYK and YCCK, which libjpeg gives as CMYK: each channel times K.
    CmykTimesK,
    // Four channels without Adobe's CMYK or YCCK: YCbCr, the fourth ignored. libjpeg decodes
    // them as YCCK and so gives 255 minus red, green and blue.
    InvertedRgb,
};

bool hasRgbComponentIds(const jpeg_decompress_struct& info) {
    const jpeg_component_info* c = info.comp_info;
    return c[0].component_id == 'R' && c[1].component_id == 'G' && c[2].component_id == 'B';
}

// Chooses the colour space stb_image would have assumed, and the output libjpeg gives for it.
Conversion chooseConversion(jpeg_decompress_struct& info) {
    const bool adobeTransform0 = info.saw_Adobe_marker && info.Adobe_transform == 0;
    switch (info.num_components) {
    case 1:
        info.out_color_space = JCS_GRAYSCALE;
        return Conversion::Grey;
    case 3:
        info.jpeg_color_space =
            hasRgbComponentIds(info) || (adobeTransform0 && !info.saw_JFIF_marker) ? JCS_RGB
                                                                                   : JCS_YCbCr;
        info.out_color_space = JCS_RGB;
        return Conversion::Rgb;
    case 4:
        info.out_color_space = JCS_CMYK;
        if (adobeTransform0 || (info.saw_Adobe_marker && info.Adobe_transform == 2))
            return Conversion::CmykTimesK;
        info.jpeg_color_space = JCS_YCCK;
        return Conversion::InvertedRgb;
    default:
        // libjpeg refuses the conversion with its own message.
        info.out_color_space = JCS_RGB;
        return Conversion::Rgb;
    }
}

// stb_image's rounded x * y / 255.
unsigned char timesK(unsigned char x, unsigned char k) {
    const unsigned t = unsigned{x} * k + 128;
    return static_cast<unsigned char>((t + (t >> 8)) >> 8);
}

// Widens a row of decoded samples to RGBA in place. Pixels go from the last to the first, so
// that no pixel's four bytes overwrite samples not yet read.
void widenRow(unsigned char* row, std::size_t width, Conversion conversion) {
    for (std::size_t pixel = width; pixel-- > 0;) {
        unsigned char* target = row + pixel * Rgba;
        switch (conversion) {
        case Conversion::Grey:
            target[0] = target[1] = target[2] = row[pixel];
            break;
        case Conversion::Rgb: {
            const unsigned char* source = row + pixel * 3;
            const unsigned char r = source[0], g = source[1], b = source[2];
            target[0] = r;
            target[1] = g;
            target[2] = b;
            break;
        }
        case Conversion::CmykTimesK:
            for (int channel = 0; channel < 3; ++channel)
                target[channel] = timesK(target[channel], target[3]);
            break;
        case Conversion::InvertedRgb:
            for (int channel = 0; channel < 3; ++channel)
                target[channel] = static_cast<unsigned char>(255 - target[channel]);
            break;
        }
        target[3] = 255;
    }
}

// stb_image's limit: no decoded picture of more bytes than an int counts.
bool fitsInt(JDIMENSION width, JDIMENSION height) {
    return std::uint64_t{width} * height * Rgba <=
           static_cast<std::uint64_t>(std::numeric_limits<int>::max());
}

} // namespace

bool isJpeg(const unsigned char* data, int size) {
    if (size < 2 || data[0] != 0xFF)
        return false;
    int next = 1;
    while (next < size && data[next] == 0xFF)
        ++next;
    return next < size && data[next] == 0xD8;
}

bool decodeJpeg(const unsigned char* data, int size, int& width, int& height,
                std::vector<unsigned char>& rgba, const char*& reason) {
    Decompressor decompressor;
    jpeg_decompress_struct& info = decompressor.info;
    info.err = jpeg_std_error(&decompressor.error.library);
    decompressor.error.library.error_exit = exitWithMessage;
    decompressor.error.library.emit_message = ignoreMessage;
    reason = failureText;
    if (setjmp(decompressor.error.exit))
        return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = MemoryCap;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!fitsInt(info.image_width, info.image_height)) {
        reason = "too large";
        return false;
    }
    const Conversion conversion = chooseConversion(info);
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t{info.output_width} * Rgba;
    rgba.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
        widenRow(row, info.output_width, conversion);
    }
    // What follows the last scan is not read: the picture is complete.
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    return true;
}

} // namespace gorv::priv
