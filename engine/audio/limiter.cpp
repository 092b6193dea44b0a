#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"

namespace engine {

Limiter::Limiter(float threshold, float releaseSeconds)
    : threshold_(threshold), recovery_(1 - std::exp(-1 / (releaseSeconds * kSampleRate))) {}

void Limiter::Process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        // A NaN from a bad voice must not poison the gain for good: it is muted here.
        if (!std::isfinite(left)) left = 0;
        if (!std::isfinite(right)) right = 0;
        gain_ += (1 - gain_) * recovery_;
        const float peak = std::max(std::abs(left), std::abs(right)) * gain_;
        if (peak > threshold_) gain_ *= threshold_ / peak;
        left *= gain_;
        right *= gain_;
    }
}

}  // namespace engine
