// Tests: game/sound/sound_bank.cpp
// The sounds as the game makes them from the shipped recipes: every effect short, below full
// scale and no louder than the music allows; a few fundamentals checked by SoX's spectrum; and
// nothing made where nothing can be heard.

#include "game/sound/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numeric>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_format.h"
#include "engine/audio/wav_file_backend.h"
#include "engine/core/asset_error.h"
#include "engine/core/resources.h"
#include "game/sound/sound_manager.h"
#include "support/sox.h"
#include "support/temp_dir.h"

namespace game {
namespace {

// Renders recipes directly through SoundBank, or plays them through an engine into a WAV file, and
// measures the result. The music is rendered first because the effects are levelled against its
// loudness: the ceiling is that loudness times 10^(loudnessMargin / 20), so a margin of 6 dB
// allows about twice the music's level.
TEST(SoundBankTest, EveryEffectIsShortFiniteBelowFullScaleAndNoLouderThanTheMusicAllows) {
    const SoundRecipes recipes = SoundRecipes::Load();
    const std::vector<float> music = SoundBank::RenderMusic(recipes);
    EXPECT_EQ(music.size(), static_cast<size_t>(std::lround(recipes.musicSeconds * engine::kSampleRate)));
    EXPECT_LT(engine::Peak(music), 1.0f);
    const float musicLoudness = engine::Loudness(music);
    // The loudness limits below scale with this value, so near-silent music would shrink them
    // towards zero; the test stops here instead.
    ASSERT_GT(musicLoudness, 0.02f);
    const float ceiling = musicLoudness * std::pow(10.0f, recipes.loudnessMargin / 20);
    for (std::string_view name : Sounds::kPlayed) EXPECT_TRUE(recipes.Find(name)) << name;
    for (const SoundRecipes::Effect& e : recipes.effects) {
        SCOPED_TRACE(e.name);
        const std::vector<float> s = SoundBank::RenderEffect(recipes, e, musicLoudness);
        const float seconds = static_cast<float>(s.size()) / engine::kSampleRate;
        EXPECT_NEAR(seconds, e.patch.length(), 1e-3f);
        EXPECT_GE(seconds, 0.02f);
        EXPECT_LE(seconds, 1.5f);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
        EXPECT_LE(engine::Peak(s), SoundBank::kHighestPeak + 1e-6f);
        EXPECT_LE(engine::Loudness(s), ceiling * 1.0001f);
        // A tenth of the ceiling is 20 dB below it.
        EXPECT_GT(engine::Loudness(s), ceiling * 0.1f) << "barely heard";
        EXPECT_NEAR(s.back(), 0, 1e-3f) << "ends in a click";
        EXPECT_NEAR(std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size()), 0, 0.005)
            << "a DC offset";
    }
}

TEST(SoundBankTest, LevellingTurnsDownOnlyWhatWouldBeTooLoud) {
    SoundRecipes recipes;
    recipes.loudnessMargin = 6;
    engine::Tone tone;
    tone.waveform = engine::Waveform::Square;
    tone.length = 0.2f;
    tone.gain = 4;  // far past full scale
    const SoundRecipes::Effect loud{"Loud", 1, engine::Patch{{tone}}};
    tone.gain = 0.05f;
    const SoundRecipes::Effect quiet{"Quiet", 0.5f, engine::Patch{{tone}}};
    const float music = 0.1f;
    const std::vector<float> l = SoundBank::RenderEffect(recipes, loud, music);
    // The ceiling is 0.1 * 10^(6/20), about 0.1995. The loud effect has to land on it, not merely
    // somewhere below, so levelling takes away no more than it must.
    EXPECT_NEAR(engine::Loudness(l), music * std::pow(10.0f, 6.0f / 20), 1e-4f);
    const std::vector<float> q = SoundBank::RenderEffect(recipes, quiet, music);
    // The reference is the same patch without levelling, scaled by the recipe's volume of 0.5. A
    // match shows that a quiet effect is not raised towards the ceiling.
    std::vector<float> plain = engine::Render(quiet.patch, 1);
    for (float& x : plain) x *= 0.5f;
    EXPECT_NEAR(engine::Peak(q), engine::Peak(plain), 1e-6f);
}

// The shipped mix is levelled against the music as it plays; turning the music down, to nothing
// at all, leaves every effect as it was.
TEST(SoundBankTest, TheMusicsVolumeLeavesTheEffectsAsMixed) {
    const SoundRecipes shipped = SoundRecipes::Load();
    const float mixed = SoundBank::LevellingLoudness(shipped);
    EXPECT_EQ(mixed, engine::Loudness(SoundBank::RenderMusic(shipped)));
    for (const float volume : {0.0f, 0.01f, 0.32f, 1.0f}) {
        SCOPED_TRACE(volume);
        SoundRecipes recipes = shipped;
        recipes.musicVolume = volume;
        // The comparison is exact, so the volume must not enter the calculation at all. If it did,
        // a volume of 0 would give a loudness of 0, which RenderEffect takes as no ceiling.
        EXPECT_EQ(SoundBank::LevellingLoudness(recipes), mixed);
    }
    // What the loudness does to an effect: none leaves it at its recipe's volume, under the peak.
    engine::Tone tone;
    tone.length = 0.2f;
    tone.gain = 0.5f;
    const SoundRecipes::Effect effect{"Beep", 1, engine::Patch{{tone}}};
    // A loudness of 0 means no limit; put through the ceiling formula it would give 0 and silence
    // the effect.
    const std::vector<float> free = SoundBank::RenderEffect(shipped, effect, 0);
    EXPECT_NEAR(engine::Peak(free), engine::Peak(engine::Render(effect.patch, 1)), 1e-6f);
}

TEST(SoundBankTest, FundamentalsAgreeWithSoxsSpectrum) {
    TempDir dir;
    const SoundRecipes recipes = SoundRecipes::Load();
    const struct {
        std::string_view effect;
        // A factor on the recipe's frequency: n semitones up is 2^(n/12), so 12 semitones would
        // double it.
        float pitch;
    } cases[] = {{Sounds::kCount, 1},
                 {Sounds::kGo, 1},
                 {Sounds::kReveal, 1},
                 {Sounds::kReveal, std::exp2(recipes.revealSemitones.back() / 12)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.effect) + " x" + std::to_string(c.pitch));
        const auto path = dir.path() / "effect.wav";
        {
            engine::Engine engine;
            engine::Audio& audio = engine.service<engine::Audio>();
            // The backend has to be in place before Load, because on the silent sink the bank
            // makes no effects and there would be nothing to play.
            audio.SetBackend(std::make_unique<engine::WavFileBackend>(path));
            SoundBank& bank = engine.service<SoundBank>();
            bank.Load();
            audio.Play(bank.effect(c.effect), {.pitch = c.pitch});
            engine.RunFrames(40, 1.0f / 60);
            // Dropping the backend ends the recording before SoX reads the file.
            audio.SetBackend(nullptr);
        }
        const testing::SoxSpectrum spectrum = testing::SoxSpectrum::Of(path);
        // The bin width is also the tolerance of the comparison below, so a spectrum without one
        // must stop the test here.
        ASSERT_GT(spectrum.binWidth, 0);
        // The recipe's first tone is the effect's fundamental.
        const double expected = recipes.Find(c.effect)->patch.tones.front().frequency * c.pitch;
        EXPECT_NEAR(spectrum.Peak(), expected, spectrum.binWidth);
    }
}

TEST(SoundBankTest, OnTheSilentSinkNothingIsMadeButTheRecipesAreStillChecked) {
    {
        // A new engine plays to the silent sink until a backend is set, so Load leaves the effects
        // and music empty but keeps the parsed recipes.
        engine::Engine engine;
        SoundBank& bank = engine.service<SoundBank>();
        bank.Load();
        EXPECT_FALSE(bank.effect(Sounds::kCoin));
        EXPECT_FALSE(bank.music());
        EXPECT_TRUE(bank.recipes().Find(Sounds::kCoin));
    }
    TempDir assets;
    // The edit below is made on a copy, which leaves the source assets as they are.
    std::filesystem::copy(HOPLINE_SOURCE_ASSETS, assets.path(), std::filesystem::copy_options::recursive);
    nlohmann::json sounds;
    std::ifstream(assets.path() / "sounds.json") >> sounds;
    sounds["effects"].erase("Coin");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before Load reads it.
    std::ofstream(assets.path() / "sounds.json", std::ios::trunc) << sounds.dump();
    engine::Engine engine;
    engine::Resources::SetAssetsDir(assets.path());
    try {
        engine.service<SoundBank>().Load();
        ADD_FAILURE() << "loaded without a coin sound";
    } catch (const engine::AssetError& e) {
        // The message has to name both the file and the field, so that whoever edits the recipes
        // can find the gap.
        EXPECT_NE(std::string(e.what()).find("sounds.json: field `effects.Coin`: missing"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace game
