// Tests: engine/anim/animation_curve.cpp
#include "engine/anim/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/asset_error.h"

namespace engine {
namespace {

// One hop: up from 0 to 1 and back to 0 over a loop of length 1, flat at both ends.
AnimationCurve Hop(WrapMode wrap = WrapMode::Loop) {
    // Each key is time, value, in tangent, out tangent: the curve leaves 0 with slope 4, is level
    // at the top and comes down to 1 with slope -4.
    return AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}, wrap, wrap);
}

TEST(AnimationCurveTest, PassesThroughItsKeysAndFollowsTheTangents) {
    AnimationCurve hop = Hop();
    for (const Keyframe& k : hop.keys()) EXPECT_EQ(hop.Evaluate(k.time), k.value) << k.time;
    // Slope 4 leaving 0 and 0 arriving at the top: h10 * 0.5 * 4 + h01 at s = 0.5.
    EXPECT_NEAR(hop.Evaluate(0.25), 0.75, 1e-6);
    EXPECT_NEAR(hop.Evaluate(0.75), 0.75, 1e-6);

    AnimationCurve smooth({{2, 10}, {0, 0}});  // given out of order, flat tangents
    // Halfway between flat keys is the mean of 0 and 10, whichever order the keys were given in.
    // At a quarter the weight is 0.1875 - 0.03125 = 0.15625, giving 1.5625.
    EXPECT_NEAR(smooth.Evaluate(1), 5, 1e-6);
    EXPECT_NEAR(smooth.Evaluate(0.5), 10 * (3 * 0.0625 - 2 * 0.015625), 1e-5);
    // Slope 1 matches the line through the keys, so the cubic must collapse to it. The spans are 1
    // and 2 long, which shows up a tangent that is not scaled by its span.
    AnimationCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}, {3, 3, 1, 1}});
    for (double x : {0.1, 0.9, 1.5, 2.99}) EXPECT_NEAR(straight.Evaluate(x), x, 1e-6) << x;
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
    AnimationCurve ramp({{1, 0, 1, 1}, {3, 2, 1, 1}}, WrapMode::Clamp, WrapMode::PingPong);
    struct Case {
        double x;
        float expected;
    } cases[] = {{-5, 0}, {0.5, 0}, {1, 0}, {3, 2}, {3.5, 1.5f}, {5, 0}, {6, 1}, {7.5, 1.5f}};
    // The keys span 2, so ping-pong repeats every 4. At 3.5 the time reflects to 2.5, value 1.5;
    // at 6 it is 5 past the first key, which is 1 into the next period, so time 2 and value 1.
    for (const Case& c : cases) EXPECT_NEAR(ramp.Evaluate(c.x), c.expected, 1e-6) << c.x;

    ramp.setPreWrapMode(WrapMode::Loop);
    ramp.setPostWrapMode(WrapMode::Clamp);
    // Looping shifts by whole spans of 2: 0.5 becomes 2.5 and -2.5 becomes 1.5.
    EXPECT_NEAR(ramp.Evaluate(0.5), 1.5, 1e-6);
    EXPECT_NEAR(ramp.Evaluate(-2.5), 0.5, 1e-6);
    EXPECT_EQ(ramp.Evaluate(100), 2);

    // A single key has a span of zero, which no wrap mode can divide by, so its value holds
    // everywhere. No keys at all give 0, and an infinite time has no place in a loop and gives
    // NaN.
    AnimationCurve instant({{2, 7}}, WrapMode::Loop, WrapMode::PingPong);
    EXPECT_EQ(instant.Evaluate(-1), 7);
    EXPECT_EQ(instant.Evaluate(1e9), 7);
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_TRUE(std::isnan(Hop().Evaluate(INFINITY)));
}

TEST(AnimationCurveTest, LoopKeepsItsPrecisionFarAway) {
    AnimationCurve hop = Hop();
    // Near 1e7 neighbouring floats are 1 apart, so the whole loops have to be taken off in double
    // or the fraction is lost.
    for (double loops : {1.0, 1e3, 1e5, 1e7}) {
        for (double within : {0.1, 0.25, 0.3, 0.62, 0.9}) {
            EXPECT_NEAR(hop.Evaluate(loops + within), hop.Evaluate(within), 1e-6)
                << "at " << loops << " + " << within;
        }
    }
    // Below zero the remainder must round down: this lands at 0.25 into the loop, not at -0.75.
    EXPECT_NEAR(hop.Evaluate(-1e5 + 0.25), 0.75, 1e-6);
}

TEST(AnimationCurveTest, JsonRoundTrip) {
    auto j = nlohmann::json::parse(R"({
        "keys": [{"time": 0, "value": 0, "outTangent": 4},
                 {"time": 0.5, "value": 1},
                 {"time": 1, "value": 0, "inTangent": -4}],
        "preWrap": "loop", "postWrap": "pingpong"})");
    AnimationCurve curve = AnimationCurve::FromJson(j, "jumpCurve");
    EXPECT_EQ(curve.preWrapMode(), WrapMode::Loop);
    EXPECT_EQ(curve.postWrapMode(), WrapMode::PingPong);
    // This value also depends on tangents left out of the JSON reading as 0.
    EXPECT_NEAR(curve.Evaluate(0.25), 0.75, 1e-6);
    AnimationCurve again = AnimationCurve::FromJson(curve.ToJson());
    ASSERT_EQ(again.keys().size(), 3u);
    // Exact equality: writing and reading back may not round anything, before, within or after the
    // keys.
    for (double x = -2; x < 3; x += 0.37) EXPECT_EQ(again.Evaluate(x), curve.Evaluate(x)) << x;
}

TEST(AnimationCurveTest, JsonErrorsNameTheField) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([1, 2])", "jumpCurve: expected an object"},
        {R"({"preWrap": "loop"})", "jumpCurve.keys: missing"},
        {R"({"keys": {}})", "jumpCurve.keys: expected an array"},
        {R"({"keys": [{"time": 0, "value": 1}, 3]})", "jumpCurve.keys[1]: expected an object"},
        {R"({"keys": [{"time": 0}]})", "jumpCurve.keys[0].value: missing"},
        {R"({"keys": [{"time": "0", "value": 1}]})", "jumpCurve.keys[0].time: expected a number, got string"},
        {R"({"keys": [{"time": 0, "value": 1, "tangent": 2}]})", "jumpCurve.keys[0].tangent: unknown member"},
        {R"({"keys": [], "postWrap": "repeat"})",
         "jumpCurve.postWrap: expected \"clamp\", \"loop\" or \"pingpong\""},
        {R"({"keys": [], "wrap": "loop"})", "jumpCurve.wrap: unknown member"},
    };
    for (const Case& c : cases) {
        try {
            AnimationCurve::FromJson(nlohmann::json::parse(c.json), "jumpCurve");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const AssetError& e) {
            // Only the start of the message is compared, so text after it may change freely. An
            // exception of another type is not caught here and fails the test.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
