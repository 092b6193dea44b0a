// Cost of the mix on the audio thread, and of making the game's sounds at start-up. The mix: 32 voices at different pitches and pans, plus the music,
// for one 60 Hz frame's worth of samples (800 stereo frames), as the device callback or the file
// writer asks for it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"
#include "game/sound/sound_bank.h"
#include "game/sound/sound_recipes.h"

using namespace engine;

namespace {

void BM_Mix32VoicesOneFrame(benchmark::State& state) {
    constexpr int kFrames = kSampleRate / 60;
    // Long enough that no voice ends while it is measured; each is restarted when it does.
    std::vector<float> sound(kSampleRate * 4);
    for (size_t i = 0; i < sound.size(); ++i) sound[i] = 0.05f * static_cast<float>(std::sin(i * 0.07));
    Mixer mixer;
    auto restart = [&](uint32_t id) {
        mixer.Post({.kind = MixerCommand::Kind::Play, .voice = id, .samples = sound.data(),
                    .length = static_cast<uint32_t>(sound.size()), .volume = 0.5f,
                    .pitch = 0.7f + 0.02f * static_cast<float>(id % 32), .pan = (id % 5) * 0.4f - 0.8f});
    };
    mixer.Post({.kind = MixerCommand::Kind::PlayMusic, .voice = 1000, .samples = sound.data(),
                .length = static_cast<uint32_t>(sound.size()), .volume = 0.4f});
    mixer.SetMusicRate(0.8f);
    std::vector<float> out(2 * kFrames);
    uint32_t next = 1;
    for (auto _ : state) {
        while (mixer.playingVoices() < Mixer::kVoices) {
            restart(next++);
            mixer.Render(out.data(), 0);
        }
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.playingVoices();
}
BENCHMARK(BM_Mix32VoicesOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// What the game pays at start-up when it can be heard: every effect and the music loop made.
void BM_MakeTheGameSounds(benchmark::State& state) {
    const game::SoundRecipes recipes = game::SoundRecipes::Load();
    for (auto _ : state) {
        std::vector<float> music = game::SoundBank::RenderMusic(recipes);
        const float loudness = engine::Loudness(music);
        for (const auto& e : recipes.effects)
            benchmark::DoNotOptimize(game::SoundBank::RenderEffect(recipes, e, loudness).data());
    }
}
BENCHMARK(BM_MakeTheGameSounds)->Unit(benchmark::kMillisecond);

void BM_MakeTheMusic(benchmark::State& state) {
    const game::SoundRecipes recipes = game::SoundRecipes::Load();
    for (auto _ : state) benchmark::DoNotOptimize(game::SoundBank::RenderMusic(recipes).data());
}
BENCHMARK(BM_MakeTheMusic)->Unit(benchmark::kMillisecond);
