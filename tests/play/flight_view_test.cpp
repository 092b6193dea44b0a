// Tests: game/camera/multiplier_camera.cpp, content/look/camera_poses.h
// The flight as the player sees it on phones upright and sideways, a tablet, a laptop and the
// desktop window: the runner stays whole inside the picture from the shot to the last target.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "content/bot.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/game_parameters.h"
#include "game/runner/character.h"
#include "support/game_scene.h"

namespace game {
namespace {

struct Size {
    int width, height;
};

class FlightViewTest : public testing::GameSceneTest, public ::testing::WithParamInterface<Size> {
  protected:
    FlightViewTest() {
        engine::Engine::current().service<engine::Screen>().SetSize(GetParam().width, GetParam().height);
    }

    // How far the drawn body reaches past the picture's edges, in pixels (0 when it is inside),
    // for the edge it passes most; and which edge.
    std::pair<float, std::string> PastTheEdge(const Character& body) const {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return {INFINITY, "nowhere: no camera draws"};
        std::optional<engine::Bounds> drawn;
        for (const engine::MeshRenderer* r :
             body.gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            if (!r->enabled()) continue;
            if (drawn)
                drawn->Encapsulate(r->bounds());
            else
                drawn = r->bounds();
        }
        if (!drawn) return {INFINITY, "nowhere: the body is not drawn"};
        const engine::Bounds& b = *drawn;
        const engine::Vec2 target(GetParam().width, GetParam().height);
        std::pair<float, std::string> worst{0, ""};
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner =
                b.center + b.extents * engine::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const engine::Vec3 p = camera->view().WorldToScreenPoint(corner, target);
            if (p.z <= 0) return {INFINITY, "behind the camera"};
            for (const auto& [past, edge] : {std::pair{-p.x, "left"}, std::pair{p.x - target.x, "right"},
                                             std::pair{-p.y, "bottom"}, std::pair{p.y - target.y, "top"}})
                if (past > worst.first) worst = {past, edge};
        }
        return worst;
    }
};

// A body handed to the front after a target took the one before it glides up from behind the
// camera to the runner's place: from then on it is the runner the player watches.
TEST_P(FlightViewTest, TheRunnerStaysWholeInThePictureThroughEveryFlight) {
    content::Bot bot;
    const float height = GameParameters::Instance().endGamePlayerHeight;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level));
        ASSERT_TRUE(RunUntil(
            [&] { return state() == GameState::EndPhase && runner().statePlayer == StatePlayer::EndGame; },
            &bot));
        int frames = 0, watched = 0;
        for (; state() == GameState::EndPhase && frames < 60 * 30; ++frames) {
            bot.Step();
            engine->RunFrame(kDt);
            const Character* body = runner().model.get();
            if (!body || glm::distance(body->transform().localPosition(), engine::Vec3(0, height, 0)) > 1)
                continue;
            ++watched;
            const auto [past, edge] = PastTheEdge(*body);
            EXPECT_LE(past, 0.0f) << "the runner is cut at the " << edge << " at flight frame " << frames
                                  << " by " << past;
            if (HasFailure()) return;
        }
        EXPECT_GT(watched, 30) << "the flight was not watched";
        ASSERT_TRUE(RunUntil([&] { return state() == GameState::Game; }, &bot));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FlightViewTest,
                         ::testing::Values(Size{390, 844}, Size{844, 390}, Size{820, 1180}, Size{1280, 800},
                                           Size{540, 960}),
                         [](const auto& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace game
