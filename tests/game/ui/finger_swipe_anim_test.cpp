// Tests: game/ui/finger_swipe_anim.cpp
#include "game/ui/finger_swipe_anim.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {

using engine::Vec3;

class FingerSwipeAnimTest : public ::testing::Test {
  protected:
    FingerSwipeAnimTest() {
        up.texture = std::make_shared<engine::Texture2D>(engine::Image(2, 2));
        touching.texture = std::make_shared<engine::Texture2D>(engine::Image(2, 2));
        hand = &engine::ui::CreateRect("Hand", canvas->rectTransform()).gameObject();
        hand->SetActive(false);
        anim = &hand->AddComponent<FingerSwipeAnim>();
        icon = &engine::ui::CreateRect("Icon", *hand->GetComponent<engine::ui::RectTransform>())
                    .gameObject()
                    .AddComponent<engine::ui::Image>();
        icon->rectTransform().rect();  // laid out, as a scene's widgets are by their first frame
        a = &engine::GameObject::Create("A").transform();
        b = &engine::GameObject::Create("B").transform();
        a->setPosition({100, 500, 0});
        b->setPosition({500, 500, 0});
        anim->icon = *icon;
        anim->fingerUp = up;
        anim->fingerTouching = touching;
        anim->handPositionA = *a;
        anim->handPositionB = *b;
    }
    void RunTo(float seconds) {
        while (static_cast<float>(engine::Engine::current().clock().time) < seconds - 1e-4f)
            engine.RunFrame(0.01f);
    }
    Vec3 At() const { return icon->transform().position(); }
    bool Touching() const { return icon->sprite() == touching; }

    engine::Engine engine;
    engine::ui::Canvas* canvas = &engine::ui::CreateCanvas();
    engine::ui::Sprite up, touching;
    engine::GameObject* hand = nullptr;
    FingerSwipeAnim* anim = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::Transform* a = nullptr;
    engine::Transform* b = nullptr;
};

TEST_F(FingerSwipeAnimTest, LinearHandLiftsSwipesAndLeavesAfterOneBackAndForth) {
    hand->SetActive(true);
    EXPECT_EQ(At(), a->position());
    RunTo(0.25f);
    EXPECT_FALSE(Touching());
    EXPECT_EQ(At(), a->position());
    RunTo(0.7f);  // half way through the first swipe
    EXPECT_TRUE(Touching());
    EXPECT_NEAR(At().x, 300, 15);
    RunTo(1.15f);
    EXPECT_FALSE(Touching());
    EXPECT_EQ(At(), b->position());
    RunTo(2.15f);
    EXPECT_TRUE(hand->activeSelf());
    RunTo(2.25f);
    EXPECT_FALSE(hand->activeSelf());  // 2.2 s in all
    EXPECT_EQ(At(), a->position());
}

TEST_F(FingerSwipeAnimTest, InfiniteHandTracesTwoLoopsAroundTheMidpoint) {
    anim->movementType = MovementType::infinite;
    hand->SetActive(true);
    const Vec3 mid{300, 500, 0};
    EXPECT_EQ(At(), mid);
    RunTo(0.7f);  // a quarter of the loop to B: r = 100 above the point half way to B
    EXPECT_NEAR(At().x, 400, 8);
    EXPECT_NEAR(At().y, 600, 8);
    RunTo(1.1f);  // at B
    EXPECT_NEAR(At().x, 500, 8);
    EXPECT_NEAR(At().y, 500, 8);
    RunTo(1.5f);  // three quarters: r below, half way back
    EXPECT_NEAR(At().x, 400, 8);
    EXPECT_NEAR(At().y, 400, 8);
    RunTo(2.0f);  // back at the middle
    EXPECT_NEAR(At().x, 300, 1e-3f);
    EXPECT_NEAR(At().y, 500, 1e-3f);
    RunTo(3.75f);
    EXPECT_TRUE(hand->activeSelf());
    RunTo(3.9f);
    EXPECT_FALSE(hand->activeSelf());  // two loops of 0.3 s + 1.6 s, a frame or so between them
    EXPECT_NEAR(At().x, 300, 1e-3f);
    EXPECT_NEAR(At().y, 500, 1e-3f);
}

TEST_F(FingerSwipeAnimTest, HoldingHandPressesInPlaceForItsHoldAndLifts) {
    anim->movementType = MovementType::hold;
    anim->cyclic = true;
    hand->SetActive(true);
    RunTo(0.25f);
    EXPECT_FALSE(Touching());
    RunTo(1.25f);  // 0.3 s lifted, then 1 s pressed
    EXPECT_TRUE(Touching());
    EXPECT_EQ(At(), a->position());
    RunTo(1.4f);
    EXPECT_FALSE(Touching());
    RunTo(1.8f);
    EXPECT_TRUE(Touching());
    EXPECT_EQ(At(), a->position());  // it never moves
    anim->cyclic = false;
    RunTo(2.55f);
    EXPECT_TRUE(hand->activeSelf());
    RunTo(2.65f);
    EXPECT_FALSE(hand->activeSelf());  // the press under way, ending at 2.6 s, was the last
}

TEST_F(FingerSwipeAnimTest, ShowingTheHandAgainAfterKillAnimStartsFromTheFirstPoint) {
    anim->cyclic = true;
    hand->SetActive(true);
    RunTo(0.7f);
    anim->KillAnim();
    EXPECT_FALSE(hand->activeSelf());
    RunTo(1.0f);
    hand->SetActive(true);
    EXPECT_EQ(At(), a->position());
    RunTo(1.2f);
    EXPECT_EQ(At(), a->position());  // still lifted: the old swipe does not drag it along
}

}  // namespace
}  // namespace game
