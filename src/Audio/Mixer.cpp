#include "Audio/Mixer.hpp"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace gorv::priv {

namespace {

// The first float at or above 2^31: every float below it truncates into the int range.
constexpr float IntLimit = 2147483648.0f;
constexpr float FullLeft = -0.9921875f; // -127/128

} // namespace

int toMixerLoops(int loops) {
    if (loops < 0)
        return -1;
    return loops == 0 ? 0 : loops - 1;
}

int toMixerMilliseconds(const TimeSpan& span) {
    const float milliseconds = span.getTotalMilliseconds();
    if (milliseconds >= IntLimit)
        return std::numeric_limits<int>::max();
    // The mixer takes the milliseconds as unsigned: -1 would fade over 49 days.
    if (milliseconds <= 0.0f)
        return 0;
    return static_cast<int>(milliseconds);
}

int toMixerVolume(float volume) {
    // Limiting the product before the conversion gives what converting first and clamping
    // second gives, without converting values beyond the int range.
    const float scaled = volume * static_cast<float>(MIX_MAX_VOLUME);
    if (scaled >= static_cast<float>(MIX_MAX_VOLUME))
        return MIX_MAX_VOLUME;
    if (scaled > 0.0f)
        return static_cast<int>(scaled);
    return 0;
}

float clampPanning(float panning) {
    // NaN passes std::clamp unchanged, and its conversion to the panning bytes is undefined.
    if (std::isnan(panning))
        return 0.0f;
    return std::clamp(panning, -1.0f, 1.0f);
}

PanningBytes toPanningBytes(float clampedPanning) {
    if (clampedPanning < FullLeft)
        return {255, 0};
    const auto left = static_cast<std::uint8_t>((1.0f - clampedPanning) * 128.0f);
    return {left, static_cast<std::uint8_t>(255 - left)};
}

int startOnMixer(int channel, Mix_Chunk* chunk, int mixerLoops, const TimeSpan& fadeIn) {
    if (fadeIn == TimeSpan::Zero)
        return Mix_PlayChannelTimed(channel, chunk, mixerLoops, -1);
    return Mix_FadeInChannelTimed(channel, chunk, mixerLoops, toMixerMilliseconds(fadeIn), -1);
}

} // namespace gorv::priv
