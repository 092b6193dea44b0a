#pragma once
// The one format sound lives in: sounds are mono float buffers at kSampleRate, the mix is
// interleaved stereo floats at the same rate, and the WAV output is 16-bit PCM of it.

namespace engine {

inline constexpr int kSampleRate = 48000;
inline constexpr int kOutputChannels = 2;

}  // namespace engine
