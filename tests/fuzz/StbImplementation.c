// stb's decoder and encoder, compiled with the fuzzer's instrumentation in place of the shared
// library the framework links, which Debian builds from these same headers with no options set.
//
// Without its JPEG decoder: stb_image 2.27 corrupts and reads memory on malformed JPEG Huffman
// tables (tests/fuzz/findings/README.md), which the framework cannot prevent; every run would
// end there within minutes. Take the line out to fuzz JPEG again with a later stb.
#define STBI_NO_JPEG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
