#include "engine/audio/synth.h"

#include <algorithm>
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
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float Level(const Envelope& e, float t, float length) {
    auto held = [&](float at) {
        if (at < e.attack) return at / e.attack;
        const float d = at - e.attack;
        return e.decay > 0 ? e.sustain + (1 - e.sustain) * std::exp(-5 * d / e.decay) : e.sustain;
    };
    if (t < length) return held(t);
    if (e.release <= 0) return 0;
    const float r = 1 - (t - length) / e.release;
    return r > 0 ? held(length) * r * r : 0;
}

void AddTone(const Tone& tone, std::vector<float>& out, uint32_t& noise) {
    const size_t first = static_cast<size_t>(std::lround(tone.start * kRate));
    const float duration = tone.length + tone.envelope.release;
    const size_t count = static_cast<size_t>(std::lround(duration * kRate));
    if (first + count > out.size()) out.resize(first + count, 0.0f);
    const float f0 = tone.frequency;
    const float f1 = tone.frequencyEnd > 0 ? tone.frequencyEnd : f0;
    // Per-sample ratio of the exponential sweep.
    const double sweep = count > 1 ? std::pow(static_cast<double>(f1) / f0, 1.0 / static_cast<double>(count)) : 1;
    double f = f0;
    float phase = 0, filtered = 0;
    const SineTable& sine = Sine();
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float dt = static_cast<float>(f) / kRate;
        float x = 0;
        switch (tone.waveform) {
            case Waveform::Sine:
                x = sine(phase);
                break;
            case Waveform::Triangle:
                x = 4 * std::abs(phase - 0.5f) - 1;
                break;
            case Waveform::Square: {
                x = phase < tone.duty ? 1.0f : -1.0f;
                x += PolyBlep(phase, dt);
                float fall = phase - tone.duty;
                if (fall < 0) fall += 1;
                x -= PolyBlep(fall, dt);
                break;
            }
            case Waveform::Saw:
                x = 2 * phase - 1 - PolyBlep(phase, dt);
                break;
            case Waveform::Noise: {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                const float white = static_cast<float>(noise) / 2147483648.0f - 1;
                const float alpha = std::min(1.0f, 1 - std::exp(-2 * std::numbers::pi_v<float> * dt));
                filtered += (white - filtered) * alpha;
                x = filtered;
                break;
            }
        }
        out[first + i] += x * tone.gain * Level(tone.envelope, t, tone.length);
        phase += dt;
        phase -= std::floor(phase);
        f *= sweep;
    }
}

}  // namespace

float Patch::length() const {
    float end = 0;
    for (const Tone& t : tones) end = std::max(end, t.end());
    return end;
}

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
    if (!(t.envelope.sustain >= 0 && t.envelope.sustain <= 1)) fail("sustain must be 0 to 1");
    if (!(t.duty > 0 && t.duty < 1)) fail("duty must be between 0 and 1");
}

std::vector<float> Render(const Patch& patch, uint32_t noiseSeed) {
    std::vector<float> out(static_cast<size_t>(std::lround(patch.length() * kRate)), 0.0f);
    uint32_t noise = noiseSeed ? noiseSeed : 1;
    for (const Tone& t : patch.tones) AddTone(t, out, noise);
    return out;
}

std::vector<float> RenderLoop(const Patch& patch, float seconds, uint32_t noiseSeed) {
    const size_t n = static_cast<size_t>(std::lround(seconds * kRate));
    std::vector<float> all = Render(patch, noiseSeed);
    std::vector<float> loop(n, 0.0f);
    if (n == 0) return loop;
    for (size_t i = 0; i < all.size(); ++i) loop[i % n] += all[i];
    return loop;
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::abs(x));
    return peak;
}

float Loudness(std::span<const float> samples) {
    constexpr size_t kWindow = kSampleRate / 20;
    const size_t window = std::min(kWindow, samples.size());
    if (window == 0) return 0;
    // A running sum of squares over the window, in double so the subtraction does not drift.
    double sum = 0, best = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(std::max(best, 0.0) / static_cast<double>(window)));
}

}  // namespace engine
