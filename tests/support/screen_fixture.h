#pragma once
// The real game scenes, headless, on a fixed frame time, with the profile store and analytics in
// a fresh directory: what the screens' tests drive.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "support/temp_dir.h"

namespace game::testing {

class ScreenFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    ScreenFixture() {
        engine::Engine::current().service<engine::OpenStore>().Open(dir.path());
        engine::Engine::current().service<engine::Analytics>().Open(dir.path());
        content::RegisterGameContent();
    }

    void Load(std::string_view scene) { engine::SceneManager::LoadScene(scene); }
    // Frames until `seconds` more of game time have passed.
    void RunFor(float seconds) {
        const double until = engine::Engine::current().clock().time + seconds - kDt * 0.5;
        while (engine::Engine::current().clock().time < until) engine_->RunFrame(kDt);
    }

    void Frame() { engine_->RunFrame(kDt); }

    TempDir dir;
    std::optional<engine::Engine> engine_{std::in_place};
};

}  // namespace game::testing
