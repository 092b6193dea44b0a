// Tests: game/sound/sound_manager.cpp, game/sound/sound_bank.cpp, engine/audio/audio.cpp, engine/audio/wav_file_backend.cpp
// A level as it sounds: the bot plays one seeded level headless with the mix written to a WAV
// file, as `play --headless --autoplay --levels 1 --audio-out` does. The game's own reports (its
// debug lines, the coin count, the runner's loops, the level's end) say when each moment was;
// the file must have the moment's effect there and nothing but the music in between.
//
// To hear an effect apart from the music, the same level is played a second time with every
// effect silenced (their volumes 0 in a copy of the assets): the game is the same, so the
// difference of the two files is the effects alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/bot.h"
#include "content/headless_session.h"
#include "engine/audio/audio.h"
#include "engine/audio/wav_file_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "game/core/game_director.h"
#include "game/runner/player_manager.h"
#include "game/sound/sound_manager.h"
#include "game/sound/sound_recipes.h"
#include "support/temp_dir.h"
#include "support/wav_file.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60;

struct Heard {
    testing::WavFile wav;
    std::multimap<std::string, long> sounds;  // effect -> frame the game reported it in
    std::vector<long> coinFrames, hopFrames;  // from the game's state
    long endFrame = 0;                        // the level's last frame
    bool won = false;
};

// One level by the bot, seed 1, the store's "sound" as given (-1: never set).
Heard PlayOneLevel(const std::filesystem::path& assets, int soundStored) {
    TempDir data;
    Heard heard;
    engine::Log::SetVerbose(true);
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
        constexpr std::string_view kPrefix = "sound: ";
        if (level != engine::LogLevel::Debug || !m.starts_with(kPrefix)) return;
        const std::string_view rest = m.substr(kPrefix.size());
        const std::string_view effect = rest.substr(0, rest.find(' '));
        if (std::find(Sounds::kPlayed.begin(), Sounds::kPlayed.end(), effect) != Sounds::kPlayed.end())
            heard.sounds.emplace(std::string(effect), engine::Engine::current().clock().frameCount);
    });
    const auto wavPath = data.path() / "level.wav";
    {
        engine::Engine engine;
        engine::Resources::SetAssetsDir(assets);
        engine::Engine::current().service<engine::OpenStore>().Open(data.path());
        if (soundStored >= 0)
            engine::Engine::current().service<engine::OpenStore>().store().SetInt(SoundManager::kKey,
                                                                                  soundStored);
        engine::Engine::current().service<engine::Analytics>().Open(data.path());
        engine::Random::Seed(1);
        engine.service<engine::Audio>().SetBackend(std::make_unique<engine::WavFileBackend>(wavPath));
        content::HeadlessSession session(engine);
        content::Bot bot;
        content::LevelTracker tracker;
        int coins = 0, loop = -1;
        for (long frame = 1; frame < 60L * 120 && !heard.endFrame; ++frame) {
            bot.Step();
            engine.RunFrame(kDt);
            if (auto* director = GameDirector::instance.get(); director && !director->levelEnded()) {
                if (director->amountCollectable > coins) heard.coinFrames.push_back(frame);
                coins = director->amountCollectable;
                // The runner's first step enters loop 0.
                const float walked = director->playerManagerMe().walkedDistance;
                const int now = walked > 0 ? PlayerManager::GetLoop(walked) : -1;
                if (now > loop) heard.hopFrames.push_back(frame);
                loop = now;
            }
            if (auto result = tracker.AfterFrame()) {
                heard.endFrame = frame;
                heard.won = result->won;
            }
        }
        engine.RunFrames(150, kDt);  // the win card's reveal
        engine.service<engine::Audio>().SetBackend(nullptr);
    }
    engine::Log::SetSink({});
    engine::Log::SetVerbose(false);
    heard.wav = testing::WavFile::Read(wavPath);
    return heard;
}

class SoundPlayTest : public ::testing::Test {
  protected:
    // Each run is made once per test program, when a test first needs it.
    static const Heard& Shipped() {
        static const Heard heard = PlayOneLevel(HOPLINE_SOURCE_ASSETS, -1);
        return heard;
    }
    static const Heard& MusicOnly() {
        static const TempDir muted;
        static const Heard heard = [] {
            // A copy of the assets whose effects are all silent, the music kept.
            std::filesystem::copy(HOPLINE_SOURCE_ASSETS, muted.path(),
                                  std::filesystem::copy_options::recursive);
            nlohmann::json sounds;
            std::ifstream(muted.path() / "sounds.json") >> sounds;
            for (auto& [name, effect] : sounds["effects"].items()) effect["volume"] = 0;
            std::ofstream(muted.path() / "sounds.json", std::ios::trunc) << sounds.dump(1);
            return PlayOneLevel(muted.path(), -1);
        }();
        return heard;
    }

    // The same assets with the music's volume as given.
    static Heard WithMusicAt(float volume) {
        const TempDir assets;
        std::filesystem::copy(HOPLINE_SOURCE_ASSETS, assets.path(), std::filesystem::copy_options::recursive);
        nlohmann::json sounds;
        std::ifstream(assets.path() / "sounds.json") >> sounds;
        sounds["music"]["volume"] = volume;
        std::ofstream(assets.path() / "sounds.json", std::ios::trunc) << sounds.dump(1);
        return PlayOneLevel(assets.path(), -1);
    }

    static size_t SampleOf(long frame) { return static_cast<size_t>(std::lround(frame * kDt * 48000)); }
    // RMS of the effects alone (the difference of the two runs) over [from, from + seconds).
    static float EffectsRms(size_t from, float seconds) {
        const auto& a = Shipped().wav.left;
        const auto& b = MusicOnly().wav.left;
        const size_t to = std::min({from + static_cast<size_t>(seconds * 48000), a.size(), b.size()});
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
        return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0;
    }
    static std::vector<long> Reported(const Heard& h, const std::string& effect) {
        std::vector<long> frames;
        auto [a, b] = h.sounds.equal_range(effect);
        for (auto it = a; it != b; ++it) frames.push_back(it->second);
        std::sort(frames.begin(), frames.end());
        return frames;
    }
};

TEST_F(SoundPlayTest, EachMomentOfTheLevelIsHeardWhenTheGameReportsIt) {
    const Heard& h = Shipped();
    ASSERT_TRUE(h.won);
    // The effects follow the game: a coin sound for every coin taken, a hop sound for every hop.
    EXPECT_EQ(Reported(h, "Coin"), h.coinFrames);
    EXPECT_EQ(Reported(h, "Hop"), h.hopFrames);
    ASSERT_FALSE(h.coinFrames.empty());
    ASSERT_GT(h.hopFrames.size(), 10u);
    ASSERT_FALSE(Reported(h, "CannonShoot").empty());
    EXPECT_EQ(Reported(h, "Burst").back(), h.endFrame);  // the last body bursts as the level is won
    EXPECT_EQ(Reported(h, "Reveal").size(), 3u);         // then the card's three rows

    const struct {
        const char* what;
        long frame;
    } moments[] = {
        {"the first coin", h.coinFrames.front()},
        {"the last coin", h.coinFrames.back()},
        {"a hop", h.hopFrames[3]},
        {"the last hop", h.hopFrames.back()},
        {"the cannon shot", Reported(h, "CannonShoot").front()},
        {"the win", h.endFrame},
        {"the win card's first row", Reported(h, "Reveal").front()},
    };
    for (const auto& m : moments) {
        EXPECT_GT(EffectsRms(SampleOf(m.frame), 0.03f), 0.01f) << m.what << " at frame " << m.frame;
    }
}

TEST_F(SoundPlayTest, BetweenTheMomentsThereIsOnlyTheMusic) {
    // Stretches after every effect started so far has played out, up to the next one's start.
    const SoundRecipes recipes = SoundRecipes::Load();
    std::vector<std::pair<long, long>> started;  // (frame, frames it lasts)
    for (const auto& [name, frame] : Shipped().sounds) {
        const SoundRecipes::Effect* effect = recipes.Find(name);
        ASSERT_NE(effect, nullptr) << name;
        started.emplace_back(frame, static_cast<long>(std::ceil(effect->patch.length() / kDt)) + 1);
    }
    std::sort(started.begin(), started.end());
    int quietFrames = 0;
    long sounding = 0;  // the frame the effects started so far have all ended by
    for (size_t i = 0; i + 1 < started.size(); ++i) {
        sounding = std::max(sounding, started[i].first + started[i].second);
        for (long f = sounding; f < started[i + 1].first; ++f, ++quietFrames) {
            ASSERT_LT(EffectsRms(SampleOf(f), kDt), 1e-3f) << "frame " << f;
        }
    }
    EXPECT_GT(quietFrames, 60);  // the menu and the countdown leave such stretches
    // And the music is there all along, under the menu and the run.
    for (long f : {30L, 300L, Shipped().hopFrames[5]}) {
        float sum = 0;
        const size_t from = SampleOf(f);
        for (size_t i = from; i < from + 4800; ++i) sum += MusicOnly().wav.left[i] * MusicOnly().wav.left[i];
        EXPECT_GT(std::sqrt(sum / 4800), 0.01f) << "frame " << f;
    }
}

// Effects are levelled against the music as it was mixed, not as loud as it plays: with the
// music silent, what is left is the effects of the full mix.
TEST_F(SoundPlayTest, WithTheMusicSilentTheEffectsAreAsInTheMix) {
    const Heard effectsOnly = WithMusicAt(0);
    ASSERT_EQ(effectsOnly.wav.left.size(), Shipped().wav.left.size());
    const float mix = EffectsRms(0, static_cast<float>(Shipped().wav.left.size()) / 48000);
    double sum = 0;
    for (float x : effectsOnly.wav.left) sum += x * x;
    const float alone = static_cast<float>(std::sqrt(sum / static_cast<double>(effectsOnly.wav.left.size())));
    ASSERT_GT(mix, 0.005f);
    EXPECT_NEAR(alone, mix, mix * 0.05f);
}

TEST_F(SoundPlayTest, WithTheSoundSwitchedOffTheLevelIsSilent) {
    const Heard off = PlayOneLevel(HOPLINE_SOURCE_ASSETS, 0);
    ASSERT_TRUE(off.won);
    EXPECT_EQ(off.endFrame, Shipped().endFrame);  // the same level, only silent
    ASSERT_EQ(off.wav.left.size(), Shipped().wav.left.size());
    EXPECT_EQ(*std::max_element(off.wav.left.begin(), off.wav.left.end()), 0);
    EXPECT_EQ(*std::min_element(off.wav.right.begin(), off.wav.right.end()), 0);
    EXPECT_TRUE(off.sounds.empty());
}

}  // namespace
}  // namespace game
