// Tests: game/sound/sound_manager.cpp
// The game's voice through the real engine loop: the switch and its stored value, which effect
// a moment plays and at what pitch, and the panels' entrances and exits. What was played is read
// from the debug lines the manager writes for each effect it starts.

#include "game/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/wav_file_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_parameters.h"
#include "game/sound/sound_bank.h"
#include "game/ui/panel_transitions.h"
#include "support/temp_dir.h"
#include "support/wav_file.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60;

// A file that is written but not heard yet, as a browser's output before the first gesture.
class UnheardYet final : public engine::AudioBackend {
  public:
    explicit UnheardYet(const std::filesystem::path& file) : file_(file) {}
    void Start(engine::Mixer& mixer) override { file_.Start(mixer); }
    void SetSuspended(bool suspended) override { file_.SetSuspended(suspended); }
    void EndFrame(double start, double length) override { file_.EndFrame(start, length); }
    bool heard() const override { return false; }

  private:
    engine::WavFileBackend file_;
};

class SoundManagerTest : public ::testing::Test {
  protected:
    SoundManagerTest() {
        engine::Engine::current().service<engine::OpenStore>().Open(dir.path());
        engine::Log::SetVerbose(true);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Debug && m.starts_with("sound: ") &&
                m.find(" x") != std::string_view::npos)
                played.emplace_back(m.substr(7));
        });
    }
    ~SoundManagerTest() override {
        engine.reset();
        engine::Log::SetSink({});
        engine::Log::SetVerbose(false);
    }
    // The manager over a WAV file, before its first frame.
    void Start() {
        engine->service<engine::Audio>().SetBackend(
            std::make_unique<engine::WavFileBackend>(dir.path() / "out.wav"));
        engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
    }
    testing::WavFile Finish() {
        engine->service<engine::Audio>().SetBackend(nullptr);
        return testing::WavFile::Read(dir.path() / "out.wav");
    }
    static float Rms(const std::vector<float>& s, size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
        return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
    }

    TempDir dir;
    std::optional<engine::Engine> engine{std::in_place};
    std::vector<std::string> played;
};

TEST_F(SoundManagerTest, TheSwitchIsStoredAnnouncedAndSilencesTheMusic) {
    EXPECT_TRUE(SoundManager::IsSoundOn());  // nothing stored: on
    int announced = 0;
    const EventsManager::ActionEvent count = [&] { ++announced; };
    EventsManager::OnChangeSound().Subscribe(count);
    Start();
    engine->RunFrames(60, kDt);  // the music plays
    SoundManager::SetSoundOn(false);
    SoundManager::SetSoundOn(false);  // no change, no announcement
    EXPECT_EQ(engine::Engine::current().service<engine::OpenStore>().store().GetInt(SoundManager::kKey, -1),
              0);
    EXPECT_EQ(announced, 1);
    SoundManager::Play(Sounds::kCoin);
    engine->RunFrames(60, kDt);
    SoundManager::ToggleSound();
    EXPECT_EQ(engine::Engine::current().service<engine::OpenStore>().store().GetInt(SoundManager::kKey, -1),
              1);
    EXPECT_EQ(announced, 2);
    engine->RunFrames(60, kDt);
    const testing::WavFile wav = Finish();
    const size_t second = 48000;
    EXPECT_GT(Rms(wav.left, second / 4, second), 0.01f);                    // music
    EXPECT_EQ(Rms(wav.left, second + second / 10, 2 * second), 0.0f);       // off: nothing, not even the coin
    EXPECT_GT(Rms(wav.left, 2 * second + second / 10, 3 * second), 0.01f);  // on again: the music is back
    EXPECT_TRUE(played.empty()) << played.front();
}

TEST_F(SoundManagerTest, SoundsNotHeardYetAreMadeTheFrameAfterTheStartAndTheMusicThenPlays) {
    engine->service<engine::Audio>().SetBackend(std::make_unique<UnheardYet>(dir.path() / "out.wav"));
    engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
    const SoundBank& bank = engine->service<SoundBank>();
    EXPECT_TRUE(bank.loaded());  // a bad file still stops the start
    engine->RunFrame(kDt);
    EXPECT_FALSE(bank.made());
    EXPECT_FALSE(bank.effect(Sounds::kTap));
    engine->RunFrame(kDt);
    EXPECT_TRUE(bank.effect(Sounds::kTap));
    engine->RunFrames(60, kDt);
    const testing::WavFile wav = Finish();
    EXPECT_GT(Rms(wav.left, wav.left.size() / 2, wav.left.size()), 0.01f);  // the music
}

TEST_F(SoundManagerTest, AStoredOffHoldsAcrossStarts) {
    engine::Engine::current().service<engine::OpenStore>().store().SetInt(SoundManager::kKey, 0);
    Start();
    engine->RunFrames(30, kDt);
    SoundManager::Play(Sounds::kTap);
    engine->RunFrames(30, kDt);
    const testing::WavFile wav = Finish();
    EXPECT_EQ(Rms(wav.left, 0, wav.left.size()), 0.0f);
    EXPECT_TRUE(played.empty());
}

TEST_F(SoundManagerTest, MomentsPlayTheirEffectOnceAFrameAtTheirPitch) {
    Start();
    const GameParameters& p = GameParameters::Instance();
    engine->RunFrame(kDt);
    SoundManager::PlayHop(p.jumpHeight);
    SoundManager::Play(Sounds::kPanelIn);
    SoundManager::Play(Sounds::kPanelIn);  // a second panel in the same frame: one whoosh
    engine->RunFrame(kDt);
    SoundManager::PlayHop(p.jumpHeightHolding);
    SoundManager::PlayHop((p.jumpHeight + p.jumpHeightHolding) / 2);  // same frame: dropped
    engine->RunFrame(kDt);
    SoundManager::PlayHop(100);  // above a full hop: no higher than one
    for (int row = 0; row < 4; ++row) {
        engine->RunFrame(kDt);
        SoundManager::PlayRevealRow(row);
    }
    EXPECT_EQ(played,
              (std::vector<std::string>{"Hop x1.00", "Panel_In x1.00", "Hop x1.50", "Hop x1.50",
                                        "Reveal x1.00", "Reveal x1.26", "Reveal x1.50", "Reveal x1.50"}));
}

TEST_F(SoundManagerTest, PanelsAreHeardAppearingAndGoingButNotWhenAlreadyThere) {
    Start();
    engine::GameObject& root = engine::GameObject::Create("Panel");
    engine::ui::RectOf(root);
    auto& panel = root.AddComponent<PanelTransitions>();
    panel.panelFade = root.AddComponent<engine::ui::CanvasGroup>();
    panel.SoundEventIn = std::string(Sounds::kLose);
    engine->RunFrame(kDt);
    panel.Hide(true, 0);  // not shown: silent
    engine->RunFrame(kDt);
    panel.Show(0.5f);  // heard when it appears, half a second on
    engine->RunFrames(20, kDt);
    EXPECT_TRUE(played.empty());
    engine->RunFrames(15, kDt);
    panel.Show();  // already showing: silent
    engine->RunFrame(kDt);
    panel.Hide(0);
    engine->RunFrame(kDt);
    panel.Show(0.5f);
    panel.Hide(0);  // hidden before it appeared: its entrance is never heard
    engine->RunFrames(60, kDt);
    EXPECT_EQ(played, (std::vector<std::string>{"Lose x1.00", "Panel_Out x1.00", "Panel_Out x1.00"}));
}

}  // namespace
}  // namespace game
