#pragma once
// A small synthesizer for sounds made by code: tones of a few waveforms with an envelope and an
// exponential pitch sweep, laid out in time as a patch and rendered into a mono buffer at
// kSampleRate. Noise is seeded, so a patch renders the same samples every time.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// Seconds, except `sustain`, the level held after the decay (0..1). The level rises linearly over
// the attack, falls towards the sustain over the decay, is held until the tone's length has
// passed, then falls to exactly nothing over the release.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.08f;
};

struct Tone {
    Waveform waveform = Waveform::Sine;
    float start = 0;        // seconds into the patch
    float length = 0.1f;    // seconds from the start to the release
    float frequency = 440;  // Hz; for noise, the cut-off of its low-pass filter
    float frequencyEnd = 0; // Hz reached when the release ends, sweeping exponentially; 0: no sweep
    float gain = 1;
    float duty = 0.5f;  // square: the share of each period spent high
    Envelope envelope;

    float end() const { return start + length + envelope.release; }
};

struct Patch {
    std::vector<Tone> tones;
    float length() const;  // seconds until the last tone has died away
};

// Throws std::invalid_argument naming the first bad value (a negative time, a frequency that is
// not positive and finite, a sustain or duty outside 0..1).
void Validate(const Tone& tone);

std::vector<float> Render(const Patch& patch, uint32_t noiseSeed = 1);
// A buffer of exactly `seconds` meant to loop: what sounds past its end (a note's release) is
// folded back onto its start, so the loop has no seam.
std::vector<float> RenderLoop(const Patch& patch, float seconds, uint32_t noiseSeed = 1);

// Renders a patch a few tones at a time, so that a long one (a music loop) can be made over
// several frames without holding any of them up. The budget counts samples, not time, so the
// same patch is ready after the same number of steps on every run.
class PatchRenderer {
  public:
    explicit PatchRenderer(Patch patch, uint32_t noiseSeed = 1);
    // Renders whole tones until about `sampleBudget` samples are done (at least one tone); true
    // once every tone is in.
    bool Step(size_t sampleBudget);
    bool done() const { return next_ == patch_.tones.size(); }
    // The finished buffer (call once done), or one of `seconds` folded to loop.
    std::vector<float> Take();
    std::vector<float> TakeLoop(float seconds);

  private:
    Patch patch_;
    std::vector<float> out_;
    uint32_t noise_;
    size_t next_ = 0;
};

float Peak(std::span<const float> samples);
// The highest RMS over any 50 ms stretch: how loud a sound is at its loudest, as an ear hears it.
float Loudness(std::span<const float> samples);

}  // namespace engine
