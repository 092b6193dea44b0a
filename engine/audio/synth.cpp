/*
 * Renders patches of tones into mono float buffers and measures the result. AddTone mixes one tone
 * into the buffer through a loop that advances phase, sweep and envelope sample by sample.
 * PatchRenderer keeps the buffer, the next tone and the noise state between Step calls, so the
 * work can be spread out; Render and RenderLoop do it in one go. Noise tones share one generator
 * and tones run in order, so a patch and seed give the same samples however the steps are cut.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cstdint>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/audio/audio_format.h"

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(kSampleRate);

// A table sine: start-up renders every sound, and std::sin per sample would be most of that cost.
class SineTable {
  public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            table_[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSize));
    }
    float operator()(float phase) const {  // phase in periods, 0..1
        // The phase must stay below 1. Scaling by a power of two is exact, so the index is at most
        // 4095 and i + 1 lands on the table's extra last entry. Phase 0.25 gives x = 1024, the
        // sine's peak.
        const float x = phase * kSize;
        const int i = static_cast<int>(x);
        return table_[i] + (table_[i + 1] - table_[i]) * (x - static_cast<float>(i));
    }

  private:
    std::array<float, kSize + 1> table_;
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Smooths the step of a square or saw at a phase wrap, which keeps high notes from aliasing
// into harsh whistles.
float PolyBlep(float t, float dt) {
    // Just after the wrap the correction climbs from -1 at t = 0 to 0 at t = dt. A saw starts at
    // -1, so subtracting it gives 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    // Just before the wrap it climbs from 0 to 1, which pulls the saw's top down to the same
    // middle.
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// The envelope one sample at a time: a multiply per sample instead of an exp.
class EnvelopeSteps {
  public:
    // The decay multiplier leaves exp(-5), under 1% of the drop, after `decay` seconds. Without a
    // decay it is 0: the level touches 1 for one sample after the attack, then sits at the
    // sustain.
    EnvelopeSteps(const Envelope& e, float length)
        : attack_(e.attack * kRate),
          hold_(static_cast<size_t>(std::lround(length * kRate))),
          release_(e.release * kRate),
          sustain_(e.sustain),
          fall_(e.decay > 0 ? std::exp(-5 / (e.decay * kRate)) : 0.0f) {}

    // Call it once per sample, in order, since the level is carried from one call to the next. A
    // zero attack skips the first branch and so its division.
    float Next() {
        const size_t i = at_++;
        if (i < hold_) {
            if (static_cast<float>(i) < attack_) {
                level_ = static_cast<float>(i) / attack_;
            } else {
                level_ = sustain_ + (1 - sustain_) * above_;
                above_ *= fall_;
            }
            return level_;
        }
        // The release falls as a square from the last held level, even if the hold ended during
        // the attack: from 0.8, halfway through, it is 0.8 * 0.25 = 0.2. With no release the
        // quotient is unusable, and the test on the next line returns 0 instead.
        const float r = 1 - static_cast<float>(i - hold_) / release_;
        return release_ > 0 && r > 0 ? level_ * r * r : 0.0f;
    }

  private:
    float attack_;
    size_t hold_;
    float release_;
    float sustain_;
    float fall_;
    float above_ = 1;  // the decay's share still above the sustain
    float level_ = 0;  // the last held level, where the release starts from
    size_t at_ = 0;
};

// One waveform's loop, made per waveform so the sample loop carries no switch.
template <Waveform W>
void Oscillate(const Tone& tone, float* out, size_t count, double sweep, uint32_t& noise) {
    double f = tone.frequency;
    float phase = 0, filtered = 0;
    [[maybe_unused]] const SineTable& sine = Sine();
    EnvelopeSteps level(tone.envelope, tone.length);
    for (size_t i = 0; i < count; ++i) {
        const float dt = static_cast<float>(f) / kRate;
        float x;
        if constexpr (W == Waveform::Sine) {
            x = sine(phase);
        } else if constexpr (W == Waveform::Triangle) {
            x = 4 * std::abs(phase - 0.5f) - 1;
        } else if constexpr (W == Waveform::Square) {
            // The phase counted from the falling edge, so one PolyBlep serves both edges with
            // opposite signs. With duty 0.25, phase 0.1 becomes 0.85.
            float fall = phase - tone.duty;
            if (fall < 0) fall += 1;
            // Less than half high averages below zero: taken off, or a narrow pulse carries a DC
            // offset that thumps at its start and end and eats headroom.
            const float offset = 2 * tone.duty - 1;
            // At duty 0.25 the offset is -0.5, so the two levels become 1.5 and -0.5, which
            // average to zero over a period.
            x = (phase < tone.duty ? 1.0f : -1.0f) - offset + PolyBlep(phase, dt) - PolyBlep(fall, dt);
        } else if constexpr (W == Waveform::Saw) {
            x = 2 * phase - 1 - PolyBlep(phase, dt);
        } else {
            // A xorshift generator: a state of 0 would stay 0 forever, so the seed must not be 0.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const float white = static_cast<float>(noise) / 2147483648.0f - 1;
            // A one-pole low-pass; w / (1 + w) stands in for 1 - exp(-w), close below a few kHz.
            const float w = 2 * std::numbers::pi_v<float> * dt;
            // For noise the tone's frequency is the filter's cutoff: at 1000 Hz w is about 0.131,
            // so each sample moves about 0.116 of the way to the new value.
            filtered += (white - filtered) * (w / (1 + w));
            x = filtered;
        }
        out[i] += x * tone.gain * level.Next();
        phase += dt;
        // One subtraction is enough while the frequency is at most half the sample rate, which
        // keeps dt at or below 0.5.
        if (phase >= 1) phase -= 1;
        f *= sweep;
    }
}

void AddTone(const Tone& tone, std::vector<float>& out, uint32_t& noise) {
    const size_t first = static_cast<size_t>(std::lround(tone.start * kRate));
    const float duration = tone.length + tone.envelope.release;
    const size_t count = static_cast<size_t>(std::lround(duration * kRate));
    // Start and duration are rounded separately, so their sum can pass a length rounded once: 10.5
    // and 20.5 samples become 11 and 21, 32 in all instead of 31. Resizing may move the buffer, so
    // the write pointer is taken afterwards.
    if (first + count > out.size()) out.resize(first + count, 0.0f);
    const double f0 = tone.frequency;
    // The sweep runs through the release too. From 440 to 880 Hz over 48000 samples the ratio is
    // about 1.0000144, close enough to 1 that float rounding would build up.
    const double f1 = tone.frequencyEnd > 0 ? tone.frequencyEnd : f0;
    // Per-sample ratio of the exponential sweep.
    const double sweep = count > 1 ? std::pow(f1 / f0, 1.0 / static_cast<double>(count)) : 1;
    float* at = out.data() + first;
    switch (tone.waveform) {
        case Waveform::Sine:
            return Oscillate<Waveform::Sine>(tone, at, count, sweep, noise);
        case Waveform::Triangle:
            return Oscillate<Waveform::Triangle>(tone, at, count, sweep, noise);
        case Waveform::Square:
            return Oscillate<Waveform::Square>(tone, at, count, sweep, noise);
        case Waveform::Saw:
            return Oscillate<Waveform::Saw>(tone, at, count, sweep, noise);
        case Waveform::Noise:
            return Oscillate<Waveform::Noise>(tone, at, count, sweep, noise);
    }
}

}  // namespace

// Tones may overlap or come in any order, so the latest end counts, not the last tone's. An empty
// patch has length 0.
float Patch::length() const {
    float end = 0;
    for (const Tone& t : tones) end = std::max(end, t.end());
    return end;
}

// Throws on the first field out of range.
void Validate(const Tone& t) {
    auto fail = [](const std::string& what) { throw std::invalid_argument(what); };
    auto time = [&](float v, const char* name) {
        if (!std::isfinite(v) || v < 0 || v > 60) fail(std::string(name) + " must be 0 to 60 seconds");
    };
    time(t.start, "start");
    time(t.length, "length");
    time(t.envelope.attack, "attack");
    time(t.envelope.decay, "decay");
    time(t.envelope.release, "release");
    if (!std::isfinite(t.frequency) || t.frequency <= 0 || t.frequency > kRate / 2)
        fail("frequency must be above 0 and at most 24000 Hz");
    if (!std::isfinite(t.frequencyEnd) || t.frequencyEnd < 0 || t.frequencyEnd > kRate / 2)
        fail("frequencyEnd must be 0 (no sweep) or at most 24000 Hz");
    if (!std::isfinite(t.gain) || t.gain < 0 || t.gain > 4) fail("gain must be 0 to 4");
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(t.envelope.sustain >= 0 && t.envelope.sustain <= 1)) fail("sustain must be 0 to 1");
    if (!(t.duty > 0 && t.duty < 1)) fail("duty must be between 0 and 1");
}

// The buffer is sized from the member, not the moved-from parameter, so patch_ must be initialized
// before out_.
PatchRenderer::PatchRenderer(Patch patch, uint32_t noiseSeed)
    : patch_(std::move(patch)),
      out_(static_cast<size_t>(std::lround(patch_.length() * kRate)), 0.0f),
      noise_(noiseSeed ? noiseSeed : 1) {}

// Renders whole tones, so a call can overrun its budget. The first tone runs even on a budget of
// 0, so a caller looping until done always finishes.
bool PatchRenderer::Step(size_t sampleBudget) {
    size_t spent = 0;
    while (!done() && (spent == 0 || spent < sampleBudget)) {
        const Tone& t = patch_.tones[next_++];
        AddTone(t, out_, noise_);
        spent += static_cast<size_t>((t.length + t.envelope.release) * kRate) + 1;
    }
    return done();
}

// Leaves the renderer without its samples. Before Step has returned true, the buffer still lacks
// the remaining tones.
std::vector<float> PatchRenderer::Take() {
    return std::move(out_);
}

std::vector<float> PatchRenderer::TakeLoop(float seconds) {
    const size_t n = static_cast<size_t>(std::lround(seconds * kRate));
    std::vector<float> loop(n, 0.0f);
    if (n == 0) return loop;
    // Whatever rings past the loop's end is folded onto its start: with 2.5 seconds rendered and a
    // 2 second loop, the last half second is added to the first, so tails carry across the seam.
    for (size_t i = 0; i < out_.size(); ++i) loop[i % n] += out_[i];
    out_.clear();
    return loop;
}

std::vector<float> Render(const Patch& patch, uint32_t noiseSeed) {
    PatchRenderer r(patch, noiseSeed);
    r.Step(SIZE_MAX);
    return r.Take();
}

std::vector<float> RenderLoop(const Patch& patch, float seconds, uint32_t noiseSeed) {
    PatchRenderer r(patch, noiseSeed);
    r.Step(SIZE_MAX);
    return r.TakeLoop(seconds);
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::abs(x));
    return peak;
}

// The highest RMS level over any 50 ms window (2400 samples), so silence around a short hit does
// not dilute it. A shorter sound is measured whole, and an empty one gives 0.
float Loudness(std::span<const float> samples) {
    constexpr size_t kWindow = kSampleRate / 20;
    const size_t window = std::min(kWindow, samples.size());
    if (window == 0) return 0;
    // A running sum of squares over the window, in double so the subtraction does not drift.
    double sum = 0, best = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        // Only full windows compete; until then the sum covers fewer samples than it is divided
        // by.
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(std::max(best, 0.0) / static_cast<double>(window)));
}

}  // namespace engine
