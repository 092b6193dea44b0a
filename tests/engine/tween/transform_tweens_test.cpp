// Tests: engine/tween/transform_tweens.cpp, engine/tween/tween_manager.cpp
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// Runs whole engine frames to check tweens bound to Transforms: the point in the frame where they
// advance, the clock they follow, and what becomes of them when their target is destroyed. Each
// test starts tweens on parent, on its child body or on an extra object, runs frames of kDt, and
// reads the positions or scales back. Because body hangs under parent, world and local results can
// differ.
constexpr float kDt = 0.1f;

// Reads the watched transform's x in Update and in LateUpdate.
struct Watcher : Component {
    // Must be set before the first frame, since both callbacks dereference it without a check.
    Transform* watched = nullptr;
    float inUpdate = 0, inLateUpdate = 0;
    void Update() override { inUpdate = watched->position().x; }
    void LateUpdate() override { inLateUpdate = watched->position().x; }
};

class TransformTweensTest : public ::testing::Test {
  protected:
    // Members are initialised in declaration order, so the engine exists before the objects are
    // created, and parent exists before body takes its transform.
    Engine engine;
    GameObject& parent = GameObject::Create("parent");
    GameObject& body = GameObject::Create("body", &parent.transform());
};

TEST_F(TransformTweensTest, TweensAdvanceBetweenUpdateAndLateUpdateOnGameTime) {
    parent.transform().setPosition({10, 0, 0});
    auto& watcher = GameObject::Create("watcher").AddComponent<Watcher>();
    watcher.watched = &body.transform();
    // The target is in world space: body starts at x = 10 under its parent and has 10 to go. At
    // half time scale a frame is worth 0.05, or 0.5 units. In the second frame Update therefore
    // still sees 10.5 and LateUpdate sees 11. The unscaled tween has covered 0.2 of its 4 units,
    // which is 0.8.
    DOMove(body.transform(), {20, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Transform& other = GameObject::Create("other").transform();
    DOLocalMoveY(other, 4, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Engine::current().clock().SetTimeScale(0.5f);
    engine.RunFrame(kDt);  // the new time scale applies from this frame's step on
    engine.RunFrame(kDt);
    EXPECT_FLOAT_EQ(watcher.inUpdate, 10.5f);
    EXPECT_FLOAT_EQ(watcher.inLateUpdate, 11);
    EXPECT_FLOAT_EQ(other.localPosition().y, 0.8f);
    engine.RunFrames(20, kDt);
    EXPECT_EQ(body.transform().position(), Vec3(20, 0, 0));
    EXPECT_EQ(body.transform().localPosition(), Vec3(10, 0, 0));
    EXPECT_EQ(other.localPosition(), Vec3(0, 4, 0));
}

TEST_F(TransformTweensTest, DestroyingTheTargetEndsItsTweensWithoutCallbacks) {
    int completions = 0;
    DOScale(body.transform(), 2, 1.0f).OnComplete([&] { ++completions; });
    DOLocalMove(parent.transform(), {0, 1, 0}, 1.0f).OnComplete([&] { ++completions; });
    engine.RunFrame(kDt);
    // Body's scale tween ends here without its callback, so the single completion counted below is
    // the parent's.
    Destroy(body);
    engine.RunFrames(20, kDt);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Engine::current().service<TweenManager>().activeCount(), 0u);

    DOMove(parent.transform(), {5, 5, 5}, 1.0f);
    DOScale(parent.transform(), Vec3(3), 1.0f);
    // The result is the number of tweens ended. Completing them puts the end values in place
    // inside the call, with no frame in between.
    EXPECT_EQ(Tweens::KillTarget(parent.transform(), true), 2);
    EXPECT_EQ(parent.transform().position(), Vec3(5, 5, 5));
    EXPECT_EQ(parent.transform().localScale(), Vec3(3));
}

TEST_F(TransformTweensTest, BlendableMovesAndPunchesShareOneTransform) {
    // Two relative moves of the icon at once, the way the tutorial hand draws a loop.
    body.transform().setPosition({1, 2, 0});
    // Both moves write the same position, which works because each adds its own change. The
    // downward move is started by the end of the upward one.
    DOBlendableMoveBy(body.transform(), {3, 0, 0}, 1.0f).SetEase(Ease::InOutSine);
    DOBlendableMoveBy(body.transform(), {0, 1, 0}, 0.5f).SetEase(Ease::OutSine).OnComplete([this] {
        DOBlendableMoveBy(body.transform(), {0, -1, 0}, 0.5f).SetEase(Ease::InSine);
    });
    DOPunchScale(body.transform(), Vec3(0.1f), 0.7f, 4, 1);
    DOPunchPosition(parent.transform(), {0, 0, 2}, 0.7f);
    // At 0.5 the rise has added its full 1 to y, while the 0.7 punch is still under way. The
    // parent's punch runs along z, so it leaves body's world x and y alone.
    engine.RunFrames(5, kDt);
    EXPECT_NEAR(body.transform().position().y, 3, 1e-5);  // the rise peaked
    EXPECT_NE(body.transform().localScale(), Vec3(1));
    engine.RunFrames(10, kDt);
    // The blended moves are sums of many small steps and are compared with a tolerance. A punch
    // has to land exactly on its start.
    EXPECT_NEAR(body.transform().position().x, 4, 1e-5);
    EXPECT_NEAR(body.transform().position().y, 2, 1e-5);
    EXPECT_EQ(body.transform().localScale(), Vec3(1));
    EXPECT_EQ(parent.transform().localPosition(), Vec3(0));
}

}  // namespace
}  // namespace engine
