#pragma once

#include <cstdint>

#include <gorv/System/TimeSpan.hpp>

struct Mix_Chunk;

namespace gorv::priv {

// How the framework's values reach SDL2_mixer.

// The caller counts plays, the mixer counts repeats after the first play: a negative count
// gives -1 (endless), 0 and 1 give 0, n gives n - 1.
int toMixerLoops(int loops);

// The span's float milliseconds truncated toward zero, limited to 0 .. the int maximum. Spans
// of under one millisecond and negative spans give 0.
int toMixerMilliseconds(const TimeSpan& span);

// The volume times 128, truncated toward zero and limited to 0..128; NaN gives 0.
int toMixerVolume(float volume);

// The panning limited to -1 (left) .. 1 (right); NaN gives 0 (centre).
float clampPanning(float panning);

struct PanningBytes {
    std::uint8_t left;
    std::uint8_t right;
};

// The bytes for Mix_SetPanning of an already clamped panning; the two always add up to 255.
PanningBytes toPanningBytes(float clampedPanning);

// Starts the chunk on the given mixer channel (-1: the first free one), fading it in unless the
// span is zero. Returns the mixer's channel number, negative when nothing started.
int startOnMixer(int channel, Mix_Chunk* chunk, int mixerLoops, const TimeSpan& fadeIn);

} // namespace gorv::priv
