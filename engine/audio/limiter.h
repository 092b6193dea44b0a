#pragma once
// The last stage of the mix: a peak limiter that keeps every sample of both channels within
// `threshold`. It turns the gain down at once on a louder sample (so nothing ever clips) and lets
// it recover over `release` seconds, which sounds far kinder than clipping a stack of voices.

namespace engine {

class Limiter {
  public:
    explicit Limiter(float threshold = 0.89f, float releaseSeconds = 0.12f);

    // In place, over interleaved stereo frames.
    void Process(float* stereo, int frames);
    float gain() const { return gain_; }
    float threshold() const { return threshold_; }

  private:
    float threshold_;
    float recovery_;  // per sample, the share of the way back to full gain
    float gain_ = 1;
};

}  // namespace engine
