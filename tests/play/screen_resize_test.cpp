// Tests: game/ui/container_fix_ratio.cpp, game/ui/portrait_canvas_fit.cpp, engine/platform/desktop/desktop_platform.cpp, engine/platform/screen.cpp
// The window resized mid-level, through the platform's own resize event: after each change has
// had time to be seen, every bar that hugs the top sits just below the notch and every row that
// hugs the bottom just above the bottom strip, as if the game had started at that size.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/headless_session.h"
#include "content/ui/button_taps.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/desktop/desktop_platform.h"
#include "engine/platform/desktop/window.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/ui/container_fix_ratio.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using Fit = game::ContainerFixRatio;

class ScreenResizeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env_.Set("SDL_VIDEODRIVER", "offscreen");
        engine::Engine::current().service<engine::OpenStore>().Open(dir_.path());
        engine::Engine::current().service<engine::Analytics>().Open(dir_.path());
        engine::Random::Seed(7);
    }

    game::ScopedEnv env_;
    game::TempDir dir_;
    engine::Engine engine;
};

// The edge each shown fitter hugs, in screen pixels, against where the strips put it.
void ExpectClearOfTheStrips(int width, int height, float notchTop, float notchBottom) {
    int fitters = 0;
    for (const Fit* fit : engine::FindObjectsOfType<Fit>()) {
        const auto* rect = engine::ui::FindRect(fit->gameObject());
        ASSERT_NE(rect, nullptr);
        const auto corners = rect->worldCorners();  // lower left, upper left, upper right, lower right
        if (fit->anchorType == Fit::AnchorType::Top) {
            EXPECT_NEAR(corners[1].y, height - notchTop, 0.5f) << fit->gameObject().name();
        }
        if (fit->anchorType == Fit::AnchorType::Bottom) {
            EXPECT_NEAR(corners[0].y, notchBottom, 0.5f) << fit->gameObject().name();
        }
        EXPECT_NEAR(corners[2].x - corners[0].x, width, 0.5f) << fit->gameObject().name();
        ++fitters;
    }
    EXPECT_GE(fitters, 2);  // the top bar and the in-game panel's rows
}

TEST_F(ScreenResizeTest, BarsStayClearOfTheStripsThroughEveryResizeMidLevel) {
    auto window = engine::Window::Open({"resize", 720, 1280, true, false, 0});
    engine::DesktopPlatform platform(engine, window);
    engine.service<engine::Screen>().SetSafeAreaInsets(40, 30, 0, 0);  // as --safe-area gives them
    content::HeadlessSession session(engine);
    content::ui::ButtonTapper taps;
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            taps.Step();
            platform.PollEvents();
            engine.RunFrame(1.0f / 60);
        }
    };
    for (int i = 0; i < 60 * 30 && game::GameManager::CurrentGameState() != game::GameState::Game; ++i)
        frames(1);
    ASSERT_EQ(game::GameManager::CurrentGameState(), game::GameState::Game);
    frames(90);
    ExpectClearOfTheStrips(720, 1280, 40, 30);

    const struct { int width, height; } sizes[] = {{960, 540}, {400, 900}, {540, 960}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        window->SetSize(size.width, size.height);
        frames(90);  // 1.5 s
        ASSERT_EQ(engine::Engine::current().service<engine::Screen>().width(), size.width);
        ASSERT_EQ(engine::Engine::current().service<engine::Screen>().height(), size.height);
        ASSERT_EQ(game::GameManager::CurrentGameState(), game::GameState::Game);
        if (size.height > size.width) ExpectClearOfTheStrips(size.width, size.height, 40, 30);
    }
    // The safe area alone changes (a status bar that grows, say).
    engine::Engine::current().service<engine::Screen>().SetSafeAreaInsets(70, 10, 0, 0);
    frames(40);
    ExpectClearOfTheStrips(540, 960, 70, 10);
}

}  // namespace
