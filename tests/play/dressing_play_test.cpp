// Tests: content/dressing/game_dressing.cpp, content/dressing/debug_panel.cpp, content/dressing/footsteps.cpp, content/dressing/glass_floor.cpp, game/ui/floor_trail.cpp, game/ui/debug_menu_toggle.cpp
// The game scene's dressing, in the real scene: the debug menu's two ways in, footsteps, the
// runner's trail through the floor texture, and glass panes broken by the bot's full hops.

#include <gtest/gtest.h>

#include <cmath>

#include "content/bot.h"
#include "engine/core/game_object.h"
#include "engine/platform/keyboard.h"
#include "engine/platform/touch_input.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader.h"
#include "engine/ui/input_field.h"
#include "game/core/game_parameters.h"
#include "game/level/floor_breaker.h"
#include "game/runner/character.h"
#include "game/ui/debug_menu.h"
#include "game/ui/debug_menu_toggle.h"
#include "game/util/number_format.h"
#include "support/game_scene.h"

namespace game {
namespace {

class DressingPlayTest : public testing::GameSceneTest {};

TEST_F(DressingPlayTest, TheDebugMenuOpensWithF1AndWithAThreeFingerTap) {
    engine->RunFrame(kDt);
    auto* toggle = engine::FindObjectOfType<DebugMenuToggle>();
    auto* menu = engine::FindObjectOfType<DebugMenu>();
    ASSERT_TRUE(toggle && toggle->panel && menu && menu->speedDragInputField);
    engine::GameObject& panel = *toggle->panel;
    EXPECT_FALSE(panel.activeInHierarchy());
    // Live while hidden: the tuning's values are shown and stored from the scene's start.
    EXPECT_EQ(menu->speedDragInputField->text(), FormatGeneral(GameParameters::Instance().speedDrag));

    engine::Keyboard& keyboard = engine::Engine::current().service<engine::Keyboard>();
    keyboard.Post(engine::Key::F1);
    engine->RunFrame(kDt);
    EXPECT_TRUE(panel.activeInHierarchy());
    keyboard.Post(engine::Key::F1);
    engine->RunFrame(kDt);
    EXPECT_FALSE(panel.activeInHierarchy());

    for (int phase : {0, 3}) {
        for (int f = 0; f < 3; ++f) {
            engine::Touch t;
            t.fingerId = 20 + f;
            t.phase = static_cast<engine::TouchPhase>(phase);
            t.position = {120.0f + 140 * f, 500};
            engine::Engine::current().service<engine::TouchInput>().Inject(t);
        }
        engine->RunFrame(kDt);
        engine->RunFrame(kDt);
    }
    EXPECT_TRUE(panel.activeInHierarchy());
}

TEST_F(DressingPlayTest, ALevelLeavesFootstepsAndATrailAndItsFullHopsBreakTheGlass) {
    content::Bot bot;
    ASSERT_TRUE(RunUntil([&] { return state() == GameState::Game && runner().walkedDistance > 12; }, &bot));

    // Both feet of the runner's body have touched the floor.
    const auto feet = runner().model->gameObject().GetComponentsInChildren<engine::ParticleSystem>();
    ASSERT_EQ(feet.size(), 2u);
    for (const engine::ParticleSystem* foot : feet) EXPECT_GT(foot->particleCount(), 0u) << foot->name();

    // The floor camera covers the course (9 wide; start, six middles and the end laid end to
    // end), and the runner stands inside what it sees.
    const engine::Vec4 st =
        engine::Engine::current().service<engine::ShaderGlobals>().GetVector("_RenderTex_ST");
    EXPECT_NEAR(st.x, 9, 1e-3);
    EXPECT_NEAR(st.y, 19.2f + 6 * 24 + 96, 1e-2);
    const engine::Vec3 at = runner().RunnerPosition();
    const engine::Vec2 uv =
        (engine::Vec2(at.x, at.z) - engine::Vec2(st.z, st.w)) / engine::Vec2(st.x, st.y) + 0.5f;
    EXPECT_TRUE(uv.x > 0 && uv.x < 1 && uv.y > 0 && uv.y < 1) << uv.x << " " << uv.y;
    // The trail follows the runner's ground track from its start.
    auto* trail = engine::GameObject::Find("FloorTrailLine")->GetComponent<engine::LineRenderer>();
    ASSERT_GE(trail->positionCount(), 20);
    for (const engine::Vec3& p : trail->positions()) {
        EXPECT_NEAR(p.x, at.x, 1e-3);
        EXPECT_NEAR(p.y, 0.05f, 1e-3);
    }
    EXPECT_NEAR(std::abs(trail->positions().back().z - trail->positions().front().z), runner().walkedDistance,
                1.0f);

    // Level 1 runs the middle pieces in order; the bot takes the coins placed high in pieces 1
    // and 3 with full hops, which come down on their glass.
    ASSERT_TRUE(RunUntil([] { return state() == GameState::EndPhase; }, &bot));
    int broken = 0;
    for (const BreakableFloor* tile : engine::FindObjectsOfType<BreakableFloor>()) broken += tile->broken();
    EXPECT_EQ(broken, 2);
}

}  // namespace
}  // namespace game
