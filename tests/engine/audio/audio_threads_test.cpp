// Tests: engine/audio/audio.cpp, engine/audio/mixer.cpp
// The sound service on two threads, as a device runs it: the game thread plays, changes and stops
// voices and music every frame while a second thread renders blocks as fast as it can. Nothing
// here depends on how the two interleave: every block must be sound whatever the order, and at
// the end the mixer must have done what the last commands said. ./test --tsan runs it under
// ThreadSanitizer, which sees any access the queue does not order.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace engine {
namespace {

// A device's audio thread without a device: renders block after block until stopped.
class ThreadBackend final : public AudioBackend {
  public:
    static constexpr int kBlock = 256;

    ~ThreadBackend() override {
        stop_.store(true);
        if (thread_.joinable()) thread_.join();
    }
    void Start(Mixer& mixer) override {
        mixer_ = &mixer;
        thread_ = std::thread([this] { Run(); });
    }
    void SetSuspended(bool suspended) override { suspended_.store(suspended); }

    long blocks() const { return blocks_.load(); }
    float lastPeak() const { return lastPeak_.load(); }
    long unsoundBlocks() const { return unsound_.load(); }
    // Until `count` more blocks have been rendered after this call began.
    void AwaitBlocks(long count) const {
        const long until = blocks() + count;
        while (blocks() < until) std::this_thread::yield();
    }
    // After the backend is stopped (the thread joined), the mixer is this thread's to read.
    Mixer& mixer() { return *mixer_; }

  private:
    void Run() {
        std::vector<float> block(2 * kBlock);
        while (!stop_.load()) {
            if (suspended_.load()) {
                std::this_thread::yield();
                continue;
            }
            mixer_->Render(block.data(), kBlock);
            float peak = 0;
            bool sound = true;
            for (float s : block) {
                sound = sound && std::isfinite(s);
                peak = std::max(peak, std::abs(s));
            }
            // The limiter keeps a pile of voices below its threshold on both channels.
            if (!sound || peak > 0.8901f) unsound_.fetch_add(1);
            lastPeak_.store(peak);
            blocks_.fetch_add(1);
        }
    }

    Mixer* mixer_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false}, suspended_{false};
    std::atomic<long> blocks_{0}, unsound_{0};
    std::atomic<float> lastPeak_{0};
};

std::vector<float> Tone(int frames, float frequency) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.9f * std::sin(static_cast<float>(i) * frequency * 0.00013f);
    return s;
}

TEST(AudioThreadsTest, TheGameThreadCommandsWhileAnotherRendersAndTheLastWordHolds) {
    Engine engine;
    Random::Seed(5);
    Audio& audio = engine.service<Audio>();
    std::vector<SoundId> sounds;
    for (int i = 0; i < 6; ++i) sounds.push_back(audio.AddSound(Tone(800 + 1900 * i, 200.0f + 90 * i)));
    const SoundId music = audio.AddSound(Tone(48000, 110));
    auto owned = std::make_unique<ThreadBackend>();
    ThreadBackend& backend = *owned;
    audio.SetBackend(std::move(owned));

    // Frames of a busy game: hops, coins and gates on top of each other, slow motion, pauses. A
    // device takes the commands at least once a frame; so does the thread here (but for the
    // paused frames, when nothing is pulled), at whatever point of the frame it gets to it.
    std::vector<VoiceHandle> recent;
    for (int frame = 0; frame < 6000; ++frame) {
        if (!audio.suspended()) backend.AwaitBlocks(1);
        for (int k = 0; k < 4; ++k) {
            PlayOptions o;
            o.volume = Random::Range(0.2f, 1.0f);
            o.pitch = Random::Range(0.5f, 3.0f);
            o.pan = Random::Range(-1.0f, 1.0f);
            const VoiceHandle v = audio.Play(sounds[static_cast<size_t>(Random::Range(0, 6))], o);
            if (v) recent.push_back(v);
        }
        if (recent.size() > 40) recent.erase(recent.begin(), recent.begin() + 20);
        if (!recent.empty()) {
            const VoiceHandle v =
                recent[static_cast<size_t>(Random::Range(0, static_cast<int>(recent.size())))];
            audio.SetVolume(v, Random::Range(0.0f, 1.0f));
            audio.SetPitch(v, Random::Range(0.5f, 2.0f));
            audio.SetPan(v, Random::Range(-1.0f, 1.0f));
            if (frame % 3 == 0) audio.Stop(v);
        }
        if (frame % 500 == 0) audio.PlayMusic(music, 0.6f);
        if (frame % 500 == 250) audio.StopAll();
        if (frame % 700 == 350) audio.StopMusic();
        audio.SetMusicVolume(Random::Range(0.3f, 1.0f));
        Engine::current().clock().SetTimeScale(
            frame % 300 < 100 ? 0.5f : 1.0f);  // slow motion moves the music's rate
        audio.SetSuspended(frame % 1000 >= 990);
        engine.RunFrame(1.0f / 60);
    }
    audio.SetSuspended(false);
    Engine::current().clock().SetTimeScale(1);

    // The last word: everything stopped is silent once the glides are over, whatever was queued.
    audio.StopAll();
    audio.StopMusic();
    engine.RunFrame(1.0f / 60);
    backend.AwaitBlocks(20);
    EXPECT_EQ(backend.lastPeak(), 0);

    // And the service still plays: music started now is heard.
    audio.PlayMusic(music, 0.5f);
    engine.RunFrame(1.0f / 60);
    backend.AwaitBlocks(20);
    EXPECT_GT(backend.lastPeak(), 0.1f);

    EXPECT_EQ(backend.unsoundBlocks(), 0) << "blocks with a sample out of range or not a number";
    EXPECT_EQ(audio.droppedCommands(), 0);
    audio.StopMusic();
    engine.RunFrame(1.0f / 60);
    backend.AwaitBlocks(20);
    Mixer& mixer = backend.mixer();
    audio.SetBackend(nullptr);  // joins the thread
    EXPECT_EQ(mixer.playingVoices(), 0);
    EXPECT_FALSE(mixer.musicPlaying());
}

}  // namespace
}  // namespace engine
