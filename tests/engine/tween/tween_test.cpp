// Tests: engine/tween/tween.cpp, engine/tween/tweens.cpp, engine/tween/tween_node.cpp, engine/tween/tween_manager.cpp
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tween_fixture.h"

namespace engine {
namespace {

// Exercises single tweens through the fixture's manager: start values, easing, delays, loops,
// kills, punches, blended moves and failing setters. A test usually creates a tween on a local
// variable, steps time with Run or manager.Update, and compares the variable and a completion
// counter. The tweens refer to those locals, so the variables have to outlive any step that still
// writes to them. Thing is an empty Object that serves as a tween target whose lifetime a test can
// end.
struct Thing : Object {};

TEST_F(TweenTest, ToRunsFromTheValueAtItsStartToExactlyTheEnd) {
    float x = 2;
    int completions = 0;
    Tween t = Tweens::To<float>(Get(x), Set(x), 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    // Of the 8 units to travel, 0.25 covers 2, giving 4. After 0.85 in all, x = 2 + 6.8 = 8.8. The
    // last step reaches 1.15 and is held at the end value.
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(x, 4);
    Run(2, 0.3f);
    EXPECT_FLOAT_EQ(x, 8.8f);
    EXPECT_TRUE(t.IsActive());
    Run(1, 0.3f);  // overshoots the end: lands on it
    EXPECT_EQ(x, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    // A finished tween must let go of the variable, so a value written afterwards stays.
    x = 3;
    Run(3, 0.1f);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(TweenTest, TypedValuesAndRelativeMoves) {
    int coins = 10;
    Vec2 v2{1, 1};
    Vec3 v3{0, 0, 0};
    Color c = colors::black;
    Tweens::To<int>(Get(coins), Set(coins), 13, 1.0f).SetEase(Ease::Linear);
    // By takes an offset from the start value: (1, 1) plus (2, -4) ends at (3, -3) and passes (2,
    // -1) halfway.
    Tweens::By<Vec2>(Get(v2), Set(v2), Vec2{2, -4}, 1.0f).SetEase(Ease::Linear);
    // This ease is symmetric about its middle, so half the time gives exactly half the way.
    Tweens::To<Vec3>(Get(v3), Set(v3), Vec3{1, 2, 3}, 1.0f).SetEase(Ease::InOutCubic);
    // With no ease set, half the time gives 1 - 0.5 * 0.5 = 0.75. Both colours have alpha 1, so w
    // must not move.
    Tweens::To<Color>(Get(c), Set(c), colors::white, 1.0f);
    Run(1, 0.5f);
    EXPECT_EQ(coins, 12);  // 11.5 rounds to the nearest
    EXPECT_EQ(v2, (Vec2{2, -1}));
    EXPECT_EQ(v3, (Vec3{0.5f, 1, 1.5f}));
    EXPECT_FLOAT_EQ(c.x, 0.75f);  // OutQuad by default
    EXPECT_EQ(c.w, 1);
    Run(1, 0.5f);
    EXPECT_EQ(coins, 13);
    EXPECT_EQ(v2, (Vec2{3, -3}));
    EXPECT_EQ(v3, (Vec3{1, 2, 3}));
    EXPECT_EQ(c, colors::white);
}

TEST_F(TweenTest, ScaledAndUnscaledTime) {
    float scaled = 0, unscaled = 0;
    Tweens::To<float>(Get(scaled), Set(scaled), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To<float>(Get(unscaled), Set(unscaled), 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    // Five steps add up to 0.25 of game time and 0.5 of real time, and each tween follows its own
    // clock.
    Run(5, 0.05f, 0.1f);  // a time scale of 0.5
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Run(5, 0, 0.1f);  // paused game time
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheReadOfTheStartValue) {
    float x = 0;
    Tweens::To<float>(Get(x), Set(x), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // 0.4 has passed, which is still inside the delay.
    Run(2, 0.2f);
    EXPECT_EQ(x, 0);
    x = 5;  // changed during the delay: the tween starts from here
    // This step reaches 0.6. The 0.1 left over after the delay counts towards the move, so x = 5 +
    // 5 * 0.1 = 5.5 and no time is lost.
    Run(1, 0.2f);
    EXPECT_FLOAT_EQ(x, 5.5f);
    Run(5, 0.2f);
    EXPECT_EQ(x, 10);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    // The expected values follow from one step of 0.25 over a distance of 10: a plain stop leaves
    // 2.5, or 0 if the delay of 5 is still running. Completing gives 10 and one callback even when
    // the move has not begun, and an endless loop goes to the end of a pass.
    struct Case {
        const char* name;
        int loops;
        float delay;
        bool complete;
        float expected;
        int completions;
    } cases[] = {
        {"stop where it is", 1, 0, false, 2.5f, 0},       {"jump to the end", 1, 0, true, 10, 1},
        {"complete during the delay", 1, 5, true, 10, 1}, {"stop during the delay", 1, 5, false, 0, 0},
        {"complete an endless loop", -1, 0, true, 10, 1},
    };
    for (const Case& c : cases) {
        float x = 0;
        int completions = 0;
        Tween t = Tweens::To<float>(Get(x), Set(x), 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops)
                      .SetDelay(c.delay)
                      .OnComplete([&] { ++completions; });
        Run(1, 0.25f);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive()) << c.name;
        // In the cases that stopped without completing, a second kill that still acted would show
        // up as a jump to 10 and an extra completion.
        t.Kill(true);  // a second kill changes nothing
        Run(4, 0.5f);
        EXPECT_FLOAT_EQ(x, c.expected) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
    }
}

TEST_F(TweenTest, TargetsKillTheirTweens) {
    // Held by pointer so that the target can be destroyed while its tween is halfway.
    auto thing = std::make_unique<Thing>();
    Thing other;
    float a = 0, b = 0, c = 0;
    int completions = 0;
    auto count = [&] { ++completions; };
    Tween ta = Tweens::To<float>(Get(a), Set(a), 1.0f, 1.0f).SetTarget(*thing).OnComplete(count);
    Tweens::To<float>(Get(b), Set(b), 1.0f, 1.0f).SetTarget(other).SetId("b").OnComplete(count);
    Tweens::To<float>(Get(c), Set(c), 1.0f, 1.0f).SetId("c").OnComplete(count);
    Run(1, 0.5f);
    float aAtDeath = a;
    thing.reset();  // the setter must never run on a dead target again
    Run(1, 0.25f);
    EXPECT_EQ(a, aAtDeath);
    EXPECT_FALSE(ta.IsActive());

    // KillTarget and Kill return how many tweens they ended. The kill by id does not ask for
    // completion, so c stays short of 1 and its callback is not counted.
    EXPECT_EQ(Tweens::KillTarget(other, true), 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Tweens::Kill("c"), 1);
    EXPECT_EQ(Tweens::Kill("c"), 0);
    Run(4, 0.5f);
    EXPECT_LT(c, 1);
    EXPECT_EQ(completions, 1);  // only b, which was killed completing
}

TEST_F(TweenTest, PunchSettlesExactlyOnTheStart) {
    struct Case {
        float elasticity;
        int vibrato;
    } cases[] = {{1, 4}, {0, 4}, {0.5f, 10}, {1, 0}};
    for (const Case& c : cases) {
        Vec3 scale{1, 1, 1};
        const Vec3 amplitude{0.1f, 0.2f, 0};
        Tweens::Punch(Get(scale), Set(scale), amplitude, 0.5f, c.vibrato, c.elasticity);
        float most = 0, least = 0;
        // Seven steps of 0.073 make 0.511, so the last one crosses the end at 0.5.
        for (int i = 0; i < 7; ++i) {  // uneven steps that do not land on the end
            manager.Update(0.073f, 0.073f);
            // The displacement as a fraction of the amplitude. Taken from y, it must also explain
            // x, and dividing is fine because amplitude.y is 0.2.
            float along = (scale.y - 1) / amplitude.y;
            most = std::max(most, along);
            least = std::min(least, along);
            EXPECT_NEAR(scale.x - 1, along * amplitude.x, 1e-6) << "stays on the amplitude's line";
        }
        EXPECT_EQ(scale, (Vec3{1, 1, 1})) << "elasticity " << c.elasticity;
        EXPECT_GT(most, 0.3f);
        EXPECT_LE(most, 1);
        // With elasticity 0 the value swings out and returns but does not cross to the other side
        // of its start.
        if (c.elasticity == 0) {
            EXPECT_GE(least, 0);
        }
        // Full elasticity swings well past the start on the other side, provided that there is
        // more than one vibration to do it in.
        if (c.elasticity == 1 && c.vibrato > 1) {
            EXPECT_LT(least, -0.3f);
        }
    }
}

TEST_F(TweenTest, BlendableMovesAddUp) {
    Vec3 p{1, 1, 1};
    // Each tween adds the change since its previous step instead of writing an absolute value. The
    // ends add up, x to 1 + 4 + 2 = 7 and y to 1 + 3 = 4, and the 5 put on z from outside
    // survives.
    Tweens::BlendableBy<Vec3>(Get(p), Set(p), Vec3{4, 0, 0}, 1.0f).SetEase(Ease::InOutSine);
    Tweens::BlendableBy<Vec3>(Get(p), Set(p), Vec3{2, 3, 0}, 0.6f).SetEase(Ease::OutSine).SetDelay(0.1f);
    Run(3, 0.1f);
    p.z += 5;  // another writer at the same time
    Run(10, 0.1f);
    EXPECT_NEAR(p.x, 7, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(p.z, 6, 1e-5);

    int n = 0;
    // Steps of 0.17 put the integers at fractional amounts again and again. The sum must still
    // come out at exactly 14, so rounding may not pile up from step to step.
    Tweens::BlendableBy<int>(Get(n), Set(n), 7, 1.0f).SetLoops(2);
    Tweens::BlendableBy<int>(Get(n), Set(n), -3, 0.7f).SetLoops(2, LoopType::Yoyo);
    Run(13, 0.17f);
    EXPECT_EQ(n, 14);  // two restart loops add twice; a yoyo pair goes back to where it began
}

TEST_F(TweenTest, Loops) {
    struct Case {
        int loops;
        LoopType type;
        // In the Restart case the time adds up to 0.5, 1.5 and 2.25, which is 0.5, 0.5 and 0.25
        // into the current loop. In a Yoyo case the odd passes run backwards: 1.25 gives 1 - 0.25
        // = 0.75. For the endless one, 1001.75 lies in pass 1001, an odd one, so the value is
        // 0.25, and adding 100000 keeps both the parity and the value.
        std::vector<std::pair<float, float>> steps;  // (dt, value after it)
        bool completes;
    } cases[] = {
        {3, LoopType::Restart, {{0.5f, 0.5f}, {1.0f, 0.5f}, {0.75f, 0.25f}, {10, 1}}, true},
        {2, LoopType::Yoyo, {{0.5f, 0.5f}, {0.75f, 0.75f}, {0.5f, 0.25f}, {1, 0}}, true},
        {-1, LoopType::Yoyo, {{1.25f, 0.75f}, {1000.5f, 0.25f}, {1e5f, 0.25f}}, false},
    };
    for (const Case& c : cases) {
        float x = 0;
        bool completed = false;
        Tween t = Tweens::To<float>(Get(x), Set(x), 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { completed = true; });
        for (auto [dt, value] : c.steps) {
            manager.Update(dt, dt);
            EXPECT_NEAR(x, value, 1e-4) << "loops " << c.loops << " after dt " << dt;
        }
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(t.IsActive(), !c.completes);
        // Ends the endless case's tween before x and completed, which it refers to, go out of
        // scope.
        t.Kill();
    }
}

TEST_F(TweenTest, ZeroLengthTweensFinishOnTheirFirstStep) {
    float x = 0;
    int completions = 0;
    // With no duration, an endless loop would have no time to pass through. It is finished after
    // one step instead, with one callback over the two steps.
    Tweens::To<float>(Get(x), Set(x), 3.0f, 0).SetLoops(-1).OnComplete([&] { ++completions; });
    Run(2, 0.016f);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweensStartedDuringAnUpdateWaitForTheNextFrame) {
    float x = 0, y = 0;
    // The second tween is created while the manager is in the middle of its update. It gets none
    // of that step, so y is still 0 afterwards, and the next 0.05 takes it halfway.
    Tweens::To<float>(Get(x), Set(x), 1.0f, 0.1f).OnComplete([&] {
        Tweens::To<float>(Get(y), Set(y), 1.0f, 0.1f).SetEase(Ease::Linear);
    });
    Run(1, 0.1f);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    Run(1, 0.05f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(TweenTest, AFailingSetterEndsOnlyItsTween) {
    std::vector<std::string> errors;
    // Collects error messages in a local vector, so the sink may not stay installed after the
    // test.
    auto old = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    float x = 0, y = 0;
    int calls = 0;
    // Throws on its first write. Three steps follow, and a call count of 1 shows that the tween
    // was dropped, while the tween on y runs on to its end.
    Tweens::To<float>(
        Get(x),
        [&](float) {
            ++calls;
            throw std::runtime_error("bad setter");
        },
        1.0f, 1.0f)
        .SetId("broken");
    Tweens::To<float>(Get(y), Set(y), 1.0f, 1.0f);
    Run(3, 0.5f);
    // Put back before the checks, because a failing ASSERT_EQ returns from the test at once and
    // would leave a sink that refers to a dead vector.
    Log::SetSink(old);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(y, 1);
    ASSERT_EQ(errors.size(), 1u);
    // The message names both the tween's id and the text of the exception.
    EXPECT_THAT(errors[0], testing::AllOf(testing::HasSubstr("broken"), testing::HasSubstr("bad setter")));
}

// Uses no fixture, because the engine has to be destroyed in the middle of the test. A default
// handle and one whose engine is gone both report inactive, and calls on them do nothing, so x
// keeps its 0.
TEST(TweenHandleTest, HandlesOutliveTheirTweensAndTheEngine) {
    Tween t;
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    float x = 0;
    {
        Engine engine;
        t = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    t.SetEase(Ease::InBack).Kill(true);
    EXPECT_EQ(x, 0);
}

}  // namespace
}  // namespace engine
