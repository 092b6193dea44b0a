// Tests: engine/ui/ui_tweens.cpp
#include "engine/ui/ui_tweens.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiTest;

TEST_F(UiTest, FadeRunsOnGameTimeAndDiesWithItsGroup) {
    CanvasGroup& group = Box("panel", {540, 960}, {100, 100}).gameObject().AddComponent<CanvasGroup>();
    group.setAlpha(0);
    Tween fade = DOFade(group, 1, 0.5f).SetEase(Ease::Linear);
    Engine::current().clock().SetTimeScale(0.5f);
    for (int i = 0; i < 30; ++i) Frame();  // 0.5 s of real time is 0.25 s of game time
    EXPECT_NEAR(group.alpha(), 0.5f, 0.02f);
    Destroy(group.gameObject());
    Frame();
    Frame();
    EXPECT_FALSE(fade.IsActive());
}

// The tutorial hand moves its icon's world position, which under a canvas is screen pixels;
// blendable moves add up, and the layout keeps the result.
TEST_F(UiTest, WorldMovesOfAWidgetAreScreenPixels) {
    SetScreen(540, 960);
    RectTransform& icon = Box("icon", {100, 100}, {50, 50});
    Frame();
    DOBlendableMoveBy(icon.transform(), {200, 0, 0}, 0.5f);
    DOBlendableMoveBy(icon.transform(), {0, 100, 0}, 0.5f);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_NEAR(icon.screenCenter().x, 250, 1e-3f);
    EXPECT_NEAR(icon.screenCenter().y, 150, 1e-3f);
    EXPECT_NEAR(icon.anchoredPosition().x, 500, 1e-2f);  // reference units at half scale
}

}  // namespace
}  // namespace engine::ui
