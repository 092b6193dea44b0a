// Tests: game/core/event_pump.cpp
#include "game/core/event_pump.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/events_manager.h"

namespace game {
namespace {

TEST(EventPumpTest, FiresTheFrameEventsFromTheirPhases) {
    engine::Engine engine;
    engine::Engine::current().clock().SetFixedDeltaTime(0.01f);
    engine::GameObject::Create("Pump").AddComponent<EventPump>();
    int updates = 0, lates = 0, fixed = 0;
    const Event<>::Handler onUpdate = [&] { ++updates; };
    const Event<>::Handler onLate = [&] {
        ++lates;
        EXPECT_EQ(lates, updates);  // after this frame's update
    };
    const Event<>::Handler onFixed = [&] { ++fixed; };
    EventsManager::OnUpdate().Subscribe(onUpdate);
    EventsManager::OnLateUpdate().Subscribe(onLate);
    EventsManager::OnFixedUpdate().Subscribe(onFixed);
    engine.RunFrames(3, 0.03f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(lates, 3);
    EXPECT_NEAR(fixed, 9, 1);  // three steps a frame, give or take rounding of the accumulator
}

}  // namespace
}  // namespace game
