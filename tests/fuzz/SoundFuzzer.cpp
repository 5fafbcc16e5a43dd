#include <SDL_error.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string_view>

#include <gorv/Audio/AudioSystem.hpp>
#include <gorv/Audio/SoundBuffer.hpp>

// Loads each input as a sound held in memory, as an application does: into the output format
// of an open audio system.
namespace {

// SDL's and the mixer's decoders are prebuilt, without coverage instrumentation, so all inputs
// would look alike to the fuzzer. The reason of a failed load tells the paths inside them apart:
// each reason counts as a feature of its own, through libFuzzer's extra counters. Only the text
// before its first digit counts, so that the values a reason quotes make no new features.
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t g_reasons[4096];

void countReason() {
    const std::string_view reason = SDL_GetError();
    const std::string_view text = reason.substr(0, reason.find_first_of("0123456789"));
    g_reasons[std::hash<std::string_view>{}(text) % sizeof g_reasons] = 1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every unloadable input writes its reason line: silenced, it costs the fuzzer no time.
    std::cerr.rdbuf(nullptr);
    // A device that consumes its samples without a sound card; another may be chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // For the whole run: closed at exit.
    static gorv::AudioSystem audio;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const gorv::SoundBuffer sound(data, size);
    countReason();
    return 0;
}
