// stb's decoder and encoder, compiled with the fuzzer's instrumentation in place of the shared
// library the framework links, which Debian builds from these same headers with no options set.
//
// Without its JPEG decoder, which the framework never calls: JPEG data goes to libjpeg.
#define STBI_NO_JPEG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
