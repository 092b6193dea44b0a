// Tests: engine/audio/mixer.cpp, engine/audio/limiter.cpp
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

using Kind = MixerCommand::Kind;

struct Out {
    std::vector<float> left, right;
};

// The mixer writes left and right alternately, so the buffer holds two floats per frame; they are
// split here for easier checking.
Out Render(Mixer& mixer, int frames) {
    std::vector<float> stereo(2 * static_cast<size_t>(frames));
    mixer.Render(stereo.data(), frames);
    Out out;
    for (int i = 0; i < frames; ++i) {
        out.left.push_back(stereo[2 * i]);
        out.right.push_back(stereo[2 * i + 1]);
    }
    return out;
}

MixerCommand Play(uint32_t id, const std::vector<float>& s, float volume = 1, float pitch = 1,
                  float pan = 0) {
    return {.kind = Kind::Play,
            .voice = id,
            .samples = s.data(),
            .length = static_cast<uint32_t>(s.size()),
            .volume = volume,
            .pitch = pitch,
            .pan = pan};
}

TEST(MixerTest, VoicesPlayAtTheirVolumePanAndPitchThenEnd) {
    const std::vector<float> dc(1000, 0.5f);
    struct Case {
        float volume, pitch, pan;
        float left, right;  // level while it plays
        int frames;         // how long it plays
    };
    const Case cases[] = {
        {1, 1, 0, 0.5f, 0.5f, 1000},    {0.5f, 1, 0, 0.25f, 0.25f, 1000}, {1, 2, 0, 0.5f, 0.5f, 500},
        {1, 0.5f, 0, 0.5f, 0.5f, 2000}, {1, 1, -1, 0.5f, 0, 1000},        {1, 1, 0.5f, 0.25f, 0.5f, 1000},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        ASSERT_TRUE(mixer.Post(Play(1, dc, c.volume, c.pitch, c.pan)));
        const Out out = Render(mixer, 2500);
        EXPECT_NEAR(out.left[10], c.left, 1e-4f) << c.volume << " " << c.pitch << " " << c.pan;
        EXPECT_NEAR(out.right[10], c.right, 1e-4f) << c.volume << " " << c.pitch << " " << c.pan;
        EXPECT_GT(out.left[c.frames - 2] + out.right[c.frames - 2], 0) << c.pitch;
        EXPECT_EQ(out.left[c.frames + 1] + out.right[c.frames + 1], 0) << c.pitch;
        EXPECT_EQ(mixer.playingVoices(), 0);
    }
}

TEST(MixerTest, ChangesGlideAndAStoppedVoiceFadesToSilenceAndIsFreed) {
    const std::vector<float> dc(48000, 0.5f);
    Mixer mixer;
    mixer.Post(Play(7, dc));
    Render(mixer, 100);
    mixer.Post({.kind = Kind::SetVolume, .voice = 7, .volume = 0.2f});
    const Out softer = Render(mixer, 400);
    EXPECT_GT(softer.left[0], 0.45f);  // no jump: it glides
    // The level settles at sample times volume, 0.5 * 0.2 = 0.1.
    EXPECT_NEAR(softer.left[399], 0.1f, 1e-4f);
    mixer.Post({.kind = Kind::Stop, .voice = 7});
    mixer.Post({.kind = Kind::SetVolume, .voice = 99, .volume = 1});  // no such voice: nothing
    const Out stopped = Render(mixer, 400);
    EXPECT_GT(stopped.left[0], 0.05f);
    // Exactly 0, not just quiet: the fade has to finish, or the voice would not be freed.
    EXPECT_EQ(stopped.left[300], 0);
    EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST(MixerTest, AFullHouseGivesUpTheVoiceNearestItsEnd) {
    Mixer mixer;
    std::vector<std::vector<float>> sounds;
    // Lengths rise by 100 frames per voice, so voice 1 is the nearest its end.
    for (int i = 0; i < Mixer::kVoices; ++i) sounds.emplace_back(10000 + 100 * i, 0.01f);
    for (int i = 0; i < Mixer::kVoices; ++i) mixer.Post(Play(i + 1, sounds[i]));
    Render(mixer, 10);
    EXPECT_EQ(mixer.playingVoices(), Mixer::kVoices);
    const std::vector<float> late(20000, 0.01f);
    mixer.Post(Play(100, late));
    Render(mixer, 10);
    EXPECT_EQ(mixer.playingVoices(), Mixer::kVoices);
    // The shortest (voice 1) gave way: when it would have ended, every other one still plays.
    mixer.Post({.kind = Kind::Stop, .voice = 1});  // gone: this stops nothing
    // Brings the total to 10050 frames, between the ends of voice 1 at 10000 and voice 2 at 10100.
    // Had another voice given way, voice 1 would have run out by now and the count would be one
    // lower.
    Render(mixer, 10050 - 20);
    EXPECT_EQ(mixer.playingVoices(), Mixer::kVoices);
    // The total is now 19990. The late sound began at frame 10 and lasts until 20010, so it alone
    // is left.
    Render(mixer, 20000 - 10050 - 10);
    EXPECT_EQ(mixer.playingVoices(), 1);
}

// Pitched voices, as the game plays its hops: what counts is the time a voice has left, not its
// samples. The longest sound here, played four times as fast, ends first and gives way.
TEST(MixerTest, AFullHouseOfPitchedVoicesGivesUpTheOneWithTheLeastTimeLeft) {
    Mixer mixer;
    const std::vector<float> fast(20000, 0.01f);  // pitch 4: 5000 frames
    const std::vector<float> slow(6000, 0.01f);   // pitch 0.5: 12000 frames
    std::vector<std::vector<float>> others;
    for (int i = 0; i < Mixer::kVoices - 2; ++i) others.emplace_back(10000 + 50 * i, 0.01f);  // to 11450
    mixer.Post(Play(1, fast, 1, 4));
    mixer.Post(Play(2, slow, 1, 0.5f));
    for (int i = 0; i < Mixer::kVoices - 2; ++i) mixer.Post(Play(i + 3, others[i]));
    Render(mixer, 10);
    ASSERT_EQ(mixer.playingVoices(), Mixer::kVoices);
    const std::vector<float> late(20000, 0.01f);
    mixer.Post(Play(100, late));
    Render(mixer, 10);
    // Had the fewest samples (voice 2) given way, voice 1 would end about here.
    Render(mixer, 5100 - 20);
    EXPECT_EQ(mixer.playingVoices(), Mixer::kVoices);
    // Voice 2 plays to its own end, 12000 frames in, after every pitch-1 voice.
    Render(mixer, 11900 - 5100);
    EXPECT_EQ(mixer.playingVoices(), 2);
    Render(mixer, 200);
    EXPECT_EQ(mixer.playingVoices(), 1);
}

// Panned voices, as the game places them: a pile on one side must be limited by that side, and
// both channels turned down together, so the balance between them stays.
TEST(MixerTest, TheLimiterWatchesBothChannelsOfPannedVoicesAndKeepsTheirBalance) {
    std::vector<float> loud(4800);
    for (size_t i = 0; i < loud.size(); ++i) loud[i] = static_cast<float>(std::sin(i * 0.05));
    struct Case {
        float pan;
        float leftShare, rightShare;  // of the louder side
    };
    const Case cases[] = {{1, 0, 1}, {-1, 1, 0}, {0.5f, 0.5f, 1}, {-0.25f, 1, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        Mixer mixer;
        for (int i = 0; i < Mixer::kVoices; ++i) mixer.Post(Play(i + 1, loud, 1, 1, c.pan));
        const Out out = Render(mixer, 4800);
        float peakLeft = 0, peakRight = 0;
        for (size_t i = 0; i < out.left.size(); ++i) {
            peakLeft = std::max(peakLeft, std::abs(out.left[i]));
            peakRight = std::max(peakRight, std::abs(out.right[i]));
            ASSERT_NEAR(out.left[i] * c.rightShare, out.right[i] * c.leftShare, 1e-4f) << i;
        }
        const float loudest = std::max(peakLeft, peakRight);
        EXPECT_LE(loudest, 0.891f);
        EXPECT_GT(loudest, 0.8f);  // limited, not muted
    }
}

TEST(MixerTest, TheLimiterKeepsAPileOfLoudVoicesBelowFullScaleAndMutesNaN) {
    Mixer mixer;
    std::vector<float> loud(4800);
    for (size_t i = 0; i < loud.size(); ++i) loud[i] = static_cast<float>(std::sin(i * 0.05));
    std::vector<float> broken(100, std::numeric_limits<float>::quiet_NaN());
    // Equal sines started together add up in phase, the loudest case for the limiter. One voice is
    // left free for the NaN sound, which would otherwise spoil the whole sum.
    for (int i = 0; i < Mixer::kVoices - 1; ++i) mixer.Post(Play(i + 1, loud));
    mixer.Post(Play(99, broken));
    const Out out = Render(mixer, 4800);
    float peak = 0;
    for (size_t i = 0; i < out.left.size(); ++i) {
        ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i])) << i;
        peak = std::max({peak, std::abs(out.left[i]), std::abs(out.right[i])});
    }
    EXPECT_LE(peak, 0.891f);
    EXPECT_GT(peak, 0.8f);  // limited, not muted
}

TEST(MixerTest, MusicLoopsWithoutASeamFollowsItsRateAndHoldsItsPlaceWhenPaused) {
    std::vector<float> ramp(100);
    // Rises by 0.005 a sample, so an output value tells which sample is being played.
    for (int i = 0; i < 100; ++i) ramp[i] = i / 200.0f;
    Mixer mixer;
    mixer.Post({.kind = Kind::PlayMusic, .voice = 5, .samples = ramp.data(), .length = 100, .volume = 1});
    const Out first = Render(mixer, 250);
    EXPECT_NEAR(first.left[99], ramp[99], 1e-5f);
    EXPECT_NEAR(first.left[100], ramp[0], 1e-5f);  // round again, no gap
    EXPECT_NEAR(first.left[249], ramp[49], 1e-5f);

    mixer.SetMusicRate(0.5f);  // slow motion: half the speed, an octave down
    Render(mixer, 400);        // glides to the new rate
    const Out slow = Render(mixer, 200);
    int halfSteps = 0;  // the ramp climbs half as fast between its wraps
    // At half rate the step is 0.005 / 2 = 0.0025. 200 frames cover 100 samples, once round, so
    // just a few steps at the wrap may differ.
    for (int i = 1; i < 200; ++i) halfSteps += std::abs(slow.left[i] - slow.left[i - 1] - 0.0025f) < 1e-4f;
    EXPECT_GT(halfSteps, 190);

    mixer.SetMusicRate(0);  // a stopped clock
    Render(mixer, 400);
    const Out paused = Render(mixer, 100);
    // The ramp has no negative values, so a maximum of 0 means silence throughout. The music still
    // counts as playing, since a rate of 0 pauses it and does not end it.
    EXPECT_EQ(*std::max_element(paused.left.begin(), paused.left.end()), 0);
    EXPECT_TRUE(mixer.musicPlaying());
    mixer.Post({.kind = Kind::StopMusic});
    Render(mixer, 400);
    EXPECT_FALSE(mixer.musicPlaying());
}

TEST(MixerTest, AFullQueueRefusesRatherThanWaits) {
    Mixer mixer;
    const std::vector<float> s(10, 0.1f);
    int accepted = 0;
    // Nothing is rendered in this loop, so the queue is not emptied and the last five posts must
    // be refused.
    for (int i = 0; i < Mixer::kQueueSize + 5; ++i) accepted += mixer.Post(Play(i + 1, s));
    EXPECT_EQ(accepted, Mixer::kQueueSize);
    // Even a single frame takes the waiting commands out of the queue and makes room again.
    Render(mixer, 1);
    EXPECT_TRUE(mixer.Post(Play(5000, s)));
}

}  // namespace
}  // namespace engine
