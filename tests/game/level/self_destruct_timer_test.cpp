// Tests: game/level/self_destruct_timer.cpp
#include "game/level/self_destruct_timer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {
namespace {

// Calls Setup twice on one timer, with the shorter delay second and then first, and checks that
// the object goes at 0.5 s either way. Time then runs past the longer delay, and a log sink counts
// warnings and errors to show that the later expiry passes quietly.
TEST(SelfDestructTimerTest, TwoSetupsTheEarlierTakesTheObjectAndTheLaterDoesNothing) {
    for (const auto& [first, second] : {std::pair{1.0f, 0.5f}, std::pair{0.5f, 1.0f}}) {
        engine::Engine engine;
        int problems = 0;
        const auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view) {
            if (level >= engine::LogLevel::Warning) ++problems;
        });
        engine::GameObject& debris = engine::GameObject::Create("Debris");
        auto& timer = debris.AddComponent<SelfDestructTimer>();
        timer.Setup(first);
        timer.Setup(second);
        const engine::Ref<engine::GameObject> ref = debris;
        engine.RunFrames(4, 0.1f);  // 0.4 s
        EXPECT_TRUE(ref);
        // 0.6 s in total lies between the two delays, so only the shorter one can have taken the
        // object.
        engine.RunFrames(2, 0.1f);  // 0.6 s
        EXPECT_FALSE(ref);
        engine.RunFrames(6, 0.1f);  // past the later one
        EXPECT_EQ(problems, 0);
        // The sink captures a local counter by reference, so it must be replaced before the
        // counter goes out of scope.
        engine::Log::SetSink(previous);
    }
}

}  // namespace
}  // namespace game
