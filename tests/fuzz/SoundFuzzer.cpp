#include <SDL_error.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// A MIDI file is rendered by a synthesiser that loads a whole SoundFont for each file, and a few
// bytes of it with a huge delta time decode into gigabytes (see SoundBuffer.hpp). Such inputs say
// nothing about memory safety and would only slow the run down and end it at the fuzzer's memory
// limit, so they are skipped: a standard MIDI file, or one in a RIFF "RMID" wrapper.
bool isMidi(const std::uint8_t* data, std::size_t size) {
    const auto tagAt = [&](std::size_t offset, const char* tag) {
        return size >= offset + 4 && std::memcmp(data + offset, tag, 4) == 0;
    };
    return tagAt(0, "MThd") || (tagAt(0, "RIFF") && tagAt(8, "RMID"));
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
    if (isMidi(data, size))
        return 0;
    const gorv::SoundBuffer sound(data, size);
    countReason();
    return 0;
}
