// Tests: game/ui/panel_transitions.cpp
// Panel transitions on real widgets: when the panel becomes active or inactive, when the entrance
// callback runs, and what the fade group and scale show, for each transition type.

#include "game/ui/panel_transitions.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {

// Time passes in frames of this length, so an event is seen up to one frame late. The time checks
// therefore allow kDt * 1.01, the extra hundredth being room for float rounding.
constexpr float kDt = 0.02f;
constexpr float kFadeTime = 0.4f;

// Holds one panel in its own engine. The punched part is a child of the panel, so a test can tell
// the scale of the whole panel from the scale of the part.
class PanelTransitionsTest : public ::testing::Test {
  protected:
    PanelTransitionsTest() {
        engine::GameObject& root = engine::GameObject::Create("Panel");
        engine::ui::RectOf(root);
        fade = &root.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& box = engine::GameObject::Create("Box", &root.transform());
        engine::ui::RectOf(box);
        panel = &root.AddComponent<PanelTransitions>();
        panel->panelFade = fade;
        panel->panelPunch = box.transform();
        panel->FadeTime = kFadeTime;
        root.SetActive(false);
    }

    // Runs frames until `seconds` of game time have passed, noting when the panel's activity
    // first changes.
    void RunFor(float seconds) {
        // Half a frame is taken off so that rounding in the summed clock cannot add a frame. For
        // 0.1 s the limit is 0.09: after four frames the clock shows 0.08 and the loop goes on,
        // after the fifth it shows 0.1 and stops.
        const double until = engine::Engine::current().clock().time + seconds - kDt * 0.5;
        const bool wasActive = panel->gameObject().activeSelf();
        while (engine::Engine::current().clock().time < until) {
            engine.RunFrame(kDt);
            // Only the first change is kept, as a time on the engine's clock. It equals the time
            // since Show or Hide only when no frame ran before that call, as in the parameterized
            // tests.
            if (!changedAt && panel->gameObject().activeSelf() != wasActive)
                changedAt = static_cast<float>(engine::Engine::current().clock().time);
        }
    }

    engine::Engine engine;
    engine::ui::CanvasGroup* fade = nullptr;
    PanelTransitions* panel = nullptr;
    std::optional<float> changedAt;
};

struct ShowCase {
    TypeTransitions type;
    float delay;
    bool activeAtOnce;
    // The test reads this without checking it, so every case has to give a value.
    std::optional<float> callbackAt;  // game seconds after Show; 0 means inside Show
};

class ShowTest : public PanelTransitionsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowTest, ActivatesAndCallsBackWhenTheEntranceEnds) {
    const ShowCase& c = GetParam();
    panel->typeShow = c.type;
    std::optional<float> calledAt;
    bool calledInside = false;
    // True only while Show is running. The callback copies it, which tells a call made inside Show
    // from one made by a later frame.
    bool inside = true;
    panel->Show(c.delay, [&] {
        calledInside = inside;
        calledAt = static_cast<float>(engine::Engine::current().clock().time);
    });
    inside = false;
    EXPECT_TRUE(panel->isShowing);
    EXPECT_EQ(panel->gameObject().activeSelf(), c.activeAtOnce);
    RunFor(c.delay + kFadeTime + 0.2f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    if (!c.activeAtOnce) {
        ASSERT_TRUE(changedAt);
        EXPECT_NEAR(*changedAt, c.delay, kDt * 1.01f);
    }
    ASSERT_TRUE(calledAt) << "the entrance never called back";
    if (*c.callbackAt == 0) {
        EXPECT_TRUE(calledInside);
    } else {
        EXPECT_FALSE(calledInside);
        EXPECT_NEAR(*calledAt, *c.callbackAt, kDt * 1.01f);
    }
    // Whatever the entrance, it ends fully visible, at full size.
    EXPECT_FLOAT_EQ(fade->alpha(), 1);
    EXPECT_TRUE(fade->blocksRaycasts());
    EXPECT_NEAR(panel->transform().localScale().x, 1, 1e-4f);
    EXPECT_NEAR(panel->panelPunch->localScale().x, 1, 1e-4f);
}

// None calls back inside Show even when the delay keeps the panel inactive until 0.3 s. The other
// types call back when the entrance ends, at delay + FadeTime: 0.3 + 0.4 = 0.7 s, and the test
// runs to 0.9 s.
INSTANTIATE_TEST_SUITE_P(Types, ShowTest,
                         ::testing::Values(ShowCase{TypeTransitions::None, 0, true, 0},
                                           ShowCase{TypeTransitions::None, 0.3f, false, 0},
                                           ShowCase{TypeTransitions::Fade, 0, true, kFadeTime},
                                           ShowCase{TypeTransitions::Fade, 0.3f, false, 0.3f + kFadeTime},
                                           ShowCase{TypeTransitions::Punch, 0, true, kFadeTime},
                                           ShowCase{TypeTransitions::Punch, 0.3f, false, 0.3f + kFadeTime},
                                           ShowCase{TypeTransitions::Scale, 0, true, kFadeTime},
                                           ShowCase{TypeTransitions::Scale, 0.3f, false, 0.3f + kFadeTime}));

struct HideCase {
    TypeTransitions type;
    bool obligue;
    float delay;
    float inactiveAt;  // game seconds after Hide
};

class HideTest : public PanelTransitionsTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HideTest, DeactivatesWhenTheExitEnds) {
    const HideCase& c = GetParam();
    panel->typeHide = c.type;
    // No frame runs between Show and Hide, so the clock still stands where it did at the start and
    // changedAt can be compared with inactiveAt directly.
    panel->Show(0);
    panel->Hide(c.obligue, c.delay);
    EXPECT_FALSE(panel->isShowing);
    // A panel on its way out lets touches through at once.
    EXPECT_FALSE(fade->blocksRaycasts());
    if (c.inactiveAt == 0) {
        EXPECT_FALSE(panel->gameObject().activeSelf());
        return;
    }
    EXPECT_TRUE(panel->gameObject().activeSelf());
    RunFor(c.inactiveAt + 0.2f);
    ASSERT_TRUE(changedAt) << "the panel stayed active";
    EXPECT_NEAR(*changedAt, c.inactiveAt, kDt * 1.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Types, HideTest,
    ::testing::Values(
        // None ignores the delay.
        HideCase{TypeTransitions::None, false, 0.3f, 0},
        HideCase{TypeTransitions::Fade, false, 0.3f, kFadeTime + 0.3f + 0.1f},
        HideCase{TypeTransitions::Fade, true, 0, 0}, HideCase{TypeTransitions::Fade, true, 0.3f, 0.3f},
        // The shrink starts at once and ends the panel before its delayed fade has begun.
        HideCase{TypeTransitions::Punch, false, 0.3f, kFadeTime * 0.5f},
        HideCase{TypeTransitions::Scale, false, 0.3f, 0.3f + kFadeTime},
        HideCase{TypeTransitions::Scale, true, 0, 0}));

TEST_F(PanelTransitionsTest, ForcedFadeHideIsInvisibleAtOnce) {
    panel->typeHide = TypeTransitions::Fade;
    panel->Show(0);
    panel->Hide(true, 0.3f);
    EXPECT_FLOAT_EQ(fade->alpha(), 0);
}

TEST_F(PanelTransitionsTest, ShowDuringAFadeOutRestartsFromTransparentAndStaysUp) {
    panel->typeShow = panel->typeHide = TypeTransitions::Fade;
    panel->Show(0);
    RunFor(kFadeTime + 0.1f);
    panel->Hide(0);
    RunFor(kFadeTime * 0.5f);
    const float halfWay = fade->alpha();
    EXPECT_GT(halfWay, 0.1f);
    EXPECT_LT(halfWay, 0.9f);
    bool called = false;
    panel->Show(0, [&] { called = true; });
    EXPECT_FLOAT_EQ(fade->alpha(), 0);
    // The hide's pending "DesactiveInTime" (due at FadeTime + 0.1) is cancelled by the show.
    RunFor(kFadeTime + 0.3f);
    // The hide was due to deactivate the panel 0.5 s after it began. Show came at 0.2 s and the
    // run above lasts 0.7 s, so it goes 0.4 s past that moment.
    EXPECT_TRUE(called);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fade->alpha(), 1);
}

TEST_F(PanelTransitionsTest, HideCancelsADelayedShowAndItsCallback) {
    panel->typeShow = TypeTransitions::Fade;
    bool called = false;
    panel->Show(0.3f, [&] { called = true; });
    panel->Hide(0);
    RunFor(0.3f + kFadeTime + 0.2f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(PanelTransitionsTest, ShowWithHideHidesLaterUnlessShownAgain) {
    panel->ShowWithHide(0.5f);
    RunFor(0.6f);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    panel->ShowWithHide(0.5f);
    RunFor(0.2f);
    // This Show comes at 0.2 s and has to drop the hide due at 0.5 s; the next run reaches 0.8 s.
    panel->Show(0);
    RunFor(0.6f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST_F(PanelTransitionsTest, OnlyAPunchShowResetsThePunchedPart) {
    panel->typeShow = TypeTransitions::Fade;
    panel->typeHide = TypeTransitions::Punch;
    panel->Show(0);
    panel->Hide(0);
    // The shrink takes 0.2 s (half of FadeTime), so this finishes it and leaves the part at 0.3 of
    // its size. The fade entrance that follows does not touch the part, which is why 0.3 is still
    // there.
    RunFor(kFadeTime);
    panel->Show(0);
    EXPECT_NEAR(panel->panelPunch->localScale().x, 0.3f, 1e-4f);
}

}  // namespace
}  // namespace game
