// Tests: engine/audio/synth.cpp
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/audio_format.h"

namespace engine {
namespace {

// Upward zero crossings per second over [from, to) seconds: the frequency of a plain tone.
float Frequency(const std::vector<float>& s, float from, float to) {
    // The count moves by whole crossings, so the result has a step of 1 / (to - from): about 1 Hz
    // over a 0.9 s window but 10 Hz over 0.1 s. The tolerances below follow from that.
    const size_t a = static_cast<size_t>(from * kSampleRate), b = static_cast<size_t>(to * kSampleRate);
    int crossings = 0;
    // Needing a sample below zero and then one at or above it counts each cycle once, and a run of
    // exact zeros adds nothing.
    for (size_t i = a + 1; i < b; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    return static_cast<float>(crossings) / (to - from);
}

Tone Plain(Waveform w, float frequency) {
    Tone t;
    t.waveform = w;
    t.frequency = frequency;
    t.length = 1;
    // With no decay and full sustain the level stays flat after the 10 ms attack, so the callers
    // can measure pitch, peak and mean on a steady tone.
    t.envelope = {.attack = 0.01f, .decay = 0, .sustain = 1, .release = 0.1f};
    return t;
}

TEST(SynthTest, EachWaveformSoundsAtItsFrequencyAndGainAndDiesToSilence) {
    for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
        Tone t = Plain(w, 440);
        t.gain = 0.5f;
        t.start = 0.25f;
        const std::vector<float> s = Render(Patch{{t}});
        // 0.25 s of start, 1 s of length and 0.1 s of release: the release comes after the length,
        // not out of it.
        ASSERT_EQ(s.size(), static_cast<size_t>(1.35 * kSampleRate));
        // The window lies inside the held part, past the attack that ends at 0.26 s and before the
        // release at 1.25 s.
        EXPECT_NEAR(Frequency(s, 0.3f, 1.2f), 440, 3) << static_cast<int>(w);
        EXPECT_NEAR(Peak(s), 0.5f, 0.06f) << static_cast<int>(w);
        EXPECT_EQ(s[100], 0) << "silent before its start";
        EXPECT_NEAR(s.back(), 0, 1e-4f) << "the release ends at nothing";
    }
}

double Mean(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += x;
    return sum / static_cast<double>(s.size());
}

// Every waveform, a square of any duty included, swings about zero: no DC offset.
TEST(SynthTest, EveryWaveformAveragesToNothing) {
    struct Case {
        Waveform waveform;
        float duty;
    };
    const Case cases[] = {{Waveform::Sine, 0.5f},    {Waveform::Triangle, 0.5f}, {Waveform::Saw, 0.5f},
                          {Waveform::Square, 0.5f},  {Waveform::Square, 0.25f},  {Waveform::Square, 0.1f},
                          {Waveform::Square, 0.8f},  {Waveform::Noise, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.waveform) << " duty " << c.duty);
        Tone t = Plain(c.waveform, c.waveform == Waveform::Noise ? 4000 : 660);
        t.duty = c.duty;
        // A square that swings between -1 and 1 at duty 0.25 would average 0.25 - 0.75 = -0.5
        // before its gain, far outside this bound.
        EXPECT_NEAR(Mean(Render(Patch{{t}})), 0, 0.005);
    }
}

TEST(SynthTest, ASweepGlidesExponentiallyAndTheEnvelopeShapesTheLevel) {
    Tone t = Plain(Waveform::Sine, 200);
    t.frequencyEnd = 800;
    // The 0.1 s release brings the whole tone to 1 s, and the sweep runs on through it.
    t.length = 0.9f;
    t.envelope = {.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.1f};
    const std::vector<float> s = Render(Patch{{t}});
    // Halfway through the 1 s tone an exponential sweep is at the geometric mean, 400 Hz.
    EXPECT_NEAR(Frequency(s, 0.45f, 0.55f), 400, 25);
    // The sweep goes from 200 * 4^0.9 = 696 Hz to 800 Hz here, about 746 on average, and one
    // crossing more or less moves the count by 10 Hz.
    EXPECT_NEAR(Frequency(s, 0.9f, 1.0f), 760, 40);

    // A slow square is at its level everywhere but at its edges (50 Hz: every 10 ms).
    Tone square = Plain(Waveform::Square, 50);
    // Only the envelope is shared: this tone keeps its length of 1 s, so its release starts at 1 s
    // and not at 0.9 s.
    square.envelope = t.envelope;
    const std::vector<float> q = Render(Patch{{square}});
    // The sign is dropped because a sample may fall in either half of the cycle. Each time asked
    // for ends in 5 ms, midway between two edges.
    auto level = [&](float at) { return std::abs(q[static_cast<size_t>(at * kSampleRate)]); };
    // The attack is linear: 45 ms of 100 ms gives 0.45.
    EXPECT_NEAR(level(0.045f), 0.45f, 0.01f);                                  // up the attack
    // 15 ms into the decay the distance to the sustain level has shrunk by e^-0.375 = 0.69, which
    // leaves about 0.84.
    EXPECT_NEAR(level(0.115f), 0.5f + 0.5f * std::exp(-5 * 0.015f / 0.2f), 0.01f);  // decaying
    EXPECT_NEAR(level(0.605f), 0.5f, 0.01f);                                   // held
    // 55 ms into the 100 ms release 0.45 of it remains, and the fall is quadratic: 0.5 * 0.45 *
    // 0.45 = 0.10.
    EXPECT_NEAR(level(1.055f), 0.5f * 0.45f * 0.45f, 0.01f);                   // released
}

TEST(SynthTest, NoiseIsSeededAndItsFilterDarkensIt) {
    Tone bright = Plain(Waveform::Noise, 20000);
    Tone dark = Plain(Waveform::Noise, 300);
    const std::vector<float> a = Render(Patch{{bright}}, 3), b = Render(Patch{{bright}}, 3);
    // The samples are compared exactly, so one seed must give the same noise bit for bit.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Render(Patch{{bright}}, 4));
    // Noise has no pitch to measure; its rate of zero crossings stands for how bright it is.
    EXPECT_GT(Frequency(a, 0.1f, 0.9f), 4 * Frequency(Render(Patch{{dark}}, 3), 0.1f, 0.9f));
}

TEST(SynthTest, ALoopFoldsWhatRingsPastItsEndOntoItsStart) {
    Tone late = Plain(Waveform::Sine, 100);
    late.start = 0.9f;
    late.length = 0.3f;
    // The tone sounds from 0.9 s to 1.2 s and releases until 1.3 s, so 0.3 s of it passes the end
    // of the 1 s loop and lands on 0 to 0.3 s.
    const std::vector<float> loop = RenderLoop(Patch{{late}}, 1.0f);
    ASSERT_EQ(loop.size(), static_cast<size_t>(kSampleRate));
    EXPECT_GT(Peak(std::span(loop).first(kSampleRate / 5)), 0.9f);  // the tail, at the start
    // From 0.5 s to 0.6 s the folded tail is over and the tone has not begun, so this must be
    // exact silence.
    EXPECT_EQ(Peak(std::span(loop).subspan(kSampleRate / 2, kSampleRate / 10)), 0);
}

TEST(SynthTest, LoudnessIsTheRmsOfTheLoudestStretch) {
    std::vector<float> s(kSampleRate, 0.0f);
    for (int i = 0; i < kSampleRate / 10; ++i) s[i] = static_cast<float>(std::sin(i * 0.1));
    // Over the whole second the RMS would be sqrt(0.5 * 0.1) = 0.22; only a stretch that fits
    // inside the 0.1 s burst gives 0.71.
    EXPECT_NEAR(Loudness(s), std::sqrt(0.5f), 0.01f);
    EXPECT_EQ(Loudness(std::vector<float>{}), 0);
}

TEST(SynthTest, BadTonesAreRefusedByName) {
    struct Case {
        void (*spoil)(Tone&);
        const char* names;
    };
    const Case cases[] = {
        {[](Tone& t) { t.start = -1; }, "start"},
        {[](Tone& t) { t.length = NAN; }, "length"},
        {[](Tone& t) { t.frequency = 0; }, "frequency"},
        {[](Tone& t) { t.frequencyEnd = 30000; }, "frequencyEnd"},
        {[](Tone& t) { t.envelope.sustain = 2; }, "sustain"},
        {[](Tone& t) { t.duty = 1; }, "duty"},
        {[](Tone& t) { t.gain = INFINITY; }, "gain"},
        {[](Tone& t) { t.envelope.release = 1e9f; }, "release"},
    };
    for (const Case& c : cases) {
        // Each case spoils one field of a default tone, and the last check shows that the default
        // passes, so a refusal can only come from that field.
        Tone t;
        c.spoil(t);
        try {
            Validate(t);
            ADD_FAILURE() << c.names << " was accepted";
        } catch (const std::invalid_argument& e) {
            // Searching backwards from position 0 can match only there, so the message has to
            // begin with the field's name.
            EXPECT_EQ(std::string(e.what()).rfind(c.names, 0), 0u) << e.what();
        }
    }
    EXPECT_NO_THROW(Validate(Tone{}));
}

}  // namespace
}  // namespace engine
