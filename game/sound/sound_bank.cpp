/*
 * Turns the recipes into sample buffers and hands them to the audio service. Load() checks and
 * stores the recipes and runs Make() at once if the output is heard; otherwise Make() is left to a
 * later call, and it reads recipes_, so it must follow Load(). Make() renders the raw loop once,
 * measures it at effectsLevelledAt for the effects' ceiling, then scales it to musicVolume for
 * playing.
 */
#include "game/sound/sound_bank.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/asset_error.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/sound/sound_manager.h"

namespace game {

namespace {

void Scale(std::vector<float>& samples, float by) {
    for (float& x : samples) x *= by;
}

std::vector<float> FullLoop(const SoundRecipes& recipes) {
    return engine::RenderLoop(recipes.music, recipes.musicSeconds, 1);
}

// Scaled as the music itself is, so that at the same volume the figure is the music's own.
float LoudnessAt(std::vector<float> loop, float volume) {
    Scale(loop, volume);
    return engine::Loudness(loop);
}

}  // namespace

std::vector<float> SoundBank::RenderMusic(const SoundRecipes& recipes) {
    std::vector<float> loop = FullLoop(recipes);
    Scale(loop, recipes.musicVolume);
    return loop;
}

float SoundBank::LevellingLoudness(const SoundRecipes& recipes) {
    return LoudnessAt(FullLoop(recipes), recipes.effectsLevelledAt);
}

std::vector<float> SoundBank::RenderEffect(const SoundRecipes& recipes, const SoundRecipes::Effect& effect,
                                           float musicLoudness) {
    // Each effect its own noise, the same on every run.
    const auto seed = static_cast<uint32_t>(std::hash<std::string>{}(effect.name) | 1);
    std::vector<float> samples = engine::Render(effect.patch, seed);
    Scale(samples, effect.volume);
    // Decibels to an amplitude ratio: a margin of 6 gives about 2, so against music of loudness
    // 0.1 an effect measuring 0.4 is cut to about 0.2, with by near 0.5.
    const float ceiling = musicLoudness * std::pow(10.0f, recipes.loudnessMargin / 20);
    const float loudness = engine::Loudness(samples);
    // Music with no loudness at all (every note's gain 0) sets no ceiling, only the peak.
    float by = ceiling > 0 && loudness > ceiling ? ceiling / loudness : 1;
    // Measured after the loudness cut so that both limits hold: a raw peak of 2.4 with by at 0.5
    // is 1.2, and by drops to 0.375, which puts the peak at 0.9.
    const float peak = engine::Peak(samples) * by;
    if (peak > kHighestPeak) by *= kHighestPeak / peak;
    if (by < 1) Scale(samples, by);
    return samples;
}

void SoundBank::Load() {
    if (recipes_) return;
    SoundRecipes recipes = SoundRecipes::Load();
    // Checked before recipes_ is set, so after a throw loaded() stays false and a later Load()
    // reads the file again.
    for (std::string_view name : Sounds::kPlayed)
        if (!recipes.Find(name))
            throw engine::AssetError(
                fmt::format("sounds.json: field `effects.{}`: missing; the game plays it", name));
    recipes_ = std::move(recipes);
    if (engine::Engine::current().service<engine::Audio>().heardNow()) Make();
}

void SoundBank::Make() {
    if (made_) return;
    // Set even when the sink is silent, so that callers polling made() stop asking.
    made_ = true;
    engine::Audio& audio = engine::Engine::current().service<engine::Audio>();
    if (!audio.audible()) return;
    const float started = engine::RealtimeSinceStartup();
    std::vector<float> loop = FullLoop(*recipes_);
    // LoudnessAt scales its own copy; loop is still raw for the musicVolume step.
    const float levelling = LoudnessAt(loop, recipes_->effectsLevelledAt);
    Scale(loop, recipes_->musicVolume);
    music_ = audio.AddSound(std::move(loop));
    for (const SoundRecipes::Effect& e : recipes_->effects)
        effects_[e.name] = audio.AddSound(RenderEffect(*recipes_, e, levelling));
    engine::Log::Debug("sound: {} effects and the music made in {:.1f} ms", effects_.size(),
                       (engine::RealtimeSinceStartup() - started) * 1000);
}

engine::SoundId SoundBank::effect(std::string_view name) const {
    auto it = effects_.find(std::string(name));
    return it == effects_.end() ? engine::SoundId{} : it->second;
}

}  // namespace game
