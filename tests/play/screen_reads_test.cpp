// What the screen shows while levels are played by the bots, checked every frame: the runner is
// in the picture from the moment a level is set up (behind the curtain) to its end, and no
// pick-up is drawn closer to the camera than its clearance.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/camera/camera_clearance.h"
#include "game/camera/main_camera.h"
#include "game/level/collectable.h"
#include "game/level/level_manager.h"
#include "game/runner/character.h"
#include "support/game_scene.h"

namespace game {
namespace {

class ScreenReadsTest : public testing::GameSceneTest,
                        public ::testing::WithParamInterface<content::BotStyle> {
  protected:
    // Frames of uneven length, as a window gives them, until `levels` levels have ended;
    // `check` runs after every frame of a level, from its set-up on.
    void PlayLevels(int levels, const std::function<void()>& check) {
        content::Bot bot(GetParam());
        content::LevelTracker tracker;
        const float frameTimes[] = {1.0f / 144, 1.0f / 60, 1.0f / 24, 1.0f / 90};
        int ended = 0;
        for (long frame = 0; ended < levels && frame < 60L * 300 * levels; ++frame) {
            bot.Step();
            engine->RunFrame(frameTimes[frame % 4]);
            if (tracker.AfterFrame()) ++ended;
            if (GameDirector::instance && !director().levelEnded()) check();
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(ended, levels);
    }
    static const CameraLens& lens() { return *MainCamera::Instance()->mainCamera; }
};

TEST_P(ScreenReadsTest, TheRunnerIsInThePictureOnEveryFrameOfALevel) {
    int frames = 0;
    PlayLevels(3, [&] {
        if (!runner().HasBody()) return;
        // In the flight a body handed on by the follower behind flies in from below the picture;
        // the runner's place, where the bodies burst, is what the camera keeps.
        const bool flying = runner().statePlayer == StatePlayer::EndGame;
        const engine::Vec3 at =
            flying ? runner().transform().position() : runner().model->transform().position();
        const engine::Vec3 p = lens().WorldToScreenPoint(at);
        ++frames;
        ASSERT_TRUE(p.z > 0.3f && p.x >= 0 && p.x <= lens().screenSize.x && p.y >= 0 &&
                    p.y <= lens().screenSize.y)
            << "state " << static_cast<int>(state()) << " walked " << runner().walkedDistance << " at ("
            << p.x << ", " << p.y << ", " << p.z << ")";
    });
    EXPECT_GT(frames, 1000);
}

TEST_P(ScreenReadsTest, NoPickUpIsDrawnInsideTheCamerasClearance) {
    const CameraClearance& clearance = *MainCamera::Instance()->gameObject().GetComponent<CameraClearance>();
    struct Seen {
        engine::Ref<Collectable> pickUp;
        engine::Vec3 scale;
    };
    std::vector<Seen> seen;  // every pick-up of the level, with the size it was built with
    int nearPasses = 0;
    PlayLevels(2, [&] {
        const auto& course = director().currentLevel().collectables;
        if (seen.empty() || !seen.front().pickUp) {
            seen.clear();
            for (const auto& c : course)
                if (c && !c->IsExit()) seen.push_back({c, c->model->transform().localScale()});
        }
        const engine::Vec3 eye = MainCamera::Instance()->transform().position();
        for (const Seen& s : seen) {
            if (!s.pickUp || !s.pickUp->model->activeInHierarchy()) continue;
            const engine::Bounds b = s.pickUp->gameObject().GetComponent<engine::Collider>()->bounds();
            const float d = glm::distance(glm::clamp(eye, b.min(), b.max()), eye);
            const engine::Vec3 scale = s.pickUp->model->transform().localScale();
            if (d < clearance.clearance) {
                ++nearPasses;
                ASSERT_EQ(scale, engine::Vec3(0)) << "a pick-up " << d << " units from the camera";
            } else if (d > clearance.clearance + clearance.fadeDepth) {
                ASSERT_EQ(scale, s.scale) << "a pick-up " << d << " units from the camera";
            }
        }
    });
    if (GetParam() == content::BotStyle::idle) {
        EXPECT_GT(nearPasses, 0);  // it runs under the high coins
    }
}

INSTANTIATE_TEST_SUITE_P(Bots, ScreenReadsTest,
                         ::testing::Values(content::BotStyle::good, content::BotStyle::idle),
                         [](const auto& info) {
                             return info.param == content::BotStyle::idle ? "idle" : "good";
                         });

}  // namespace
}  // namespace game
