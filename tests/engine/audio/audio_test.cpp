// Tests: engine/audio/audio.cpp, engine/audio/wav_file_backend.cpp
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/wav_file_backend.h"
#include "engine/core/engine.h"
#include "support/temp_dir.h"
#include "support/wav_file.h"

namespace engine {
namespace {

// Renders the engine's sound to a WAV file in a temporary directory and reads it back as samples.
// A test calls WriteTo, runs frames and then Finish, which drops the backend before the file is
// read.
class AudioTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.0166667f;

    Audio& audio() { return engine->service<Audio>(); }
    void WriteTo(const char* name) {
        path = dir.path() / name;
        audio().SetBackend(std::make_unique<WavFileBackend>(path));
    }
    game::testing::WavFile Finish() {
        audio().SetBackend(nullptr);
        return game::testing::WavFile::Read(path);
    }
    // Returns the size of s when all is silent, which the tests use to check for an empty channel.
    static size_t FirstSound(const std::vector<float>& s, size_t from = 0) {
        for (size_t i = from; i < s.size(); ++i)
            if (s[i] != 0) return i;
        return s.size();
    }

    // Declared before the engine, so the directory outlives the engine and any backend still
    // writing into it.
    game::TempDir dir;
    std::filesystem::path path;
    std::optional<Engine> engine{std::in_place};
};

TEST_F(AudioTest, TheSilentSinkTakesEverythingAndPlaysNothing) {
    EXPECT_FALSE(audio().audible());
    const SoundId click = audio().AddSound({0.5f, 0.5f});
    // With no audible backend Play returns an empty handle. Stopping an empty handle does nothing,
    // and none of this counts as a dropped command.
    EXPECT_FALSE(audio().Play(click));
    audio().PlayMusic(click);
    audio().Stop({});
    engine->RunFrames(3, kDt);
    EXPECT_EQ(audio().droppedCommands(), 0);
    EXPECT_THROW(audio().AddSound({}), std::invalid_argument);
    EXPECT_THROW(audio().samples(SoundId{9}), std::out_of_range);
}

TEST_F(AudioTest, ASoundStartedInFrameKBeginsAtSampleKTimesDtOfTheFile) {
    WriteTo("frames.wav");
    const SoundId click = audio().AddSound(std::vector<float>(100, 0.5f));
    for (int frame = 1; frame <= 40; ++frame) {
        if (frame == 7 || frame == 31) {
            EXPECT_TRUE(audio().Play(click, {.pan = -1}));
        }
        engine->RunFrame(kDt);
    }
    const auto wav = Finish();
    // Frame k starts at k * kDt, so after frame 40 the file is 41 frames long.
    EXPECT_EQ(wav.left.size(), static_cast<size_t>(std::lround(41 * kDt * kSampleRate)));
    // Played before frame k runs is played in frame k.
    const size_t first = FirstSound(wav.left), second = FirstSound(wav.left, first + 200);
    // 7 * 0.0166667 * 48000 rounds to sample 5600. The second search starts 200 samples later,
    // beyond the 100 samples of the first click.
    EXPECT_EQ(first, static_cast<size_t>(std::lround(7 * kDt * kSampleRate)));
    EXPECT_EQ(second, static_cast<size_t>(std::lround(31 * kDt * kSampleRate)));
    EXPECT_NEAR(wav.left[first + 50], 0.5f, 1e-3f);
    EXPECT_EQ(FirstSound(wav.right), wav.right.size());  // panned hard left
}

TEST_F(AudioTest, TheTimeScaleReachesTheMusicAndASuspendedAppIsSilent) {
    WriteTo("music.wav");
    // 480 Hz: 100 samples a period.
    std::vector<float> tone(4800);
    // 4800 samples are 48 whole periods, so the tone repeats without a jump that could add
    // crossings.
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * i / 100.0));
    audio().PlayMusic(audio().AddSound(tone), 1);
    engine->RunFrames(30, kDt);
    Engine::current().clock().SetTimeScale(0.35f);  // slow motion
    engine->RunFrames(30, kDt);
    audio().SetSuspended(true);
    EXPECT_FALSE(audio().Play(audio().AddSound({0.5f})));
    engine->RunFrames(30, kDt);
    audio().SetSuspended(false);
    Engine::current().clock().SetTimeScale(1);
    engine->RunFrames(30, kDt);
    const auto wav = Finish();
    // Counts upward zero crossings per second and reports near silence as 0. Over 25 frames, about
    // 0.417 s, 480 Hz gives 200 crossings; one more or less shifts the result by 2.4 Hz, well
    // within the tolerance of 10.
    auto frequency = [&](int fromFrame, int toFrame) {
        const size_t a = static_cast<size_t>(fromFrame * kDt * kSampleRate);
        const size_t b = static_cast<size_t>(toFrame * kDt * kSampleRate);
        int crossings = 0;
        float peak = 0;
        for (size_t i = a + 1; i < b; ++i) {
            crossings += wav.left[i - 1] < 0 && wav.left[i] >= 0;
            peak = std::max(peak, std::abs(wav.left[i]));
        }
        return peak < 1e-4f ? 0.0f : crossings / ((toFrame - fromFrame) * kDt);
    };
    // Each window starts a few frames after a change, leaving the music time to settle. The file
    // keeps growing while suspended, so frame numbers still match positions in it.
    EXPECT_NEAR(frequency(5, 30), 480, 10);
    EXPECT_NEAR(frequency(35, 60), 480 * 0.35f, 10);
    EXPECT_EQ(frequency(62, 90), 0);
    EXPECT_NEAR(frequency(95, 120), 480, 10);
}

}  // namespace
}  // namespace engine
