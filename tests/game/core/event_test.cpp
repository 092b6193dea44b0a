#include "game/core/event.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A handler's copies are the handler: a copy made from a non-const one unsubscribes the original.
TEST(Event, ACopyOfAHandlerIsThatHandler) {
    int calls = 0;
    Event<int>::Handler original = [&](int n) { calls += n; };
    Event<int>::Handler copy = original;
    EXPECT_TRUE(copy == original);
    Event<int> event;
    event.Subscribe(copy);
    event.Invoke(2);
    EXPECT_EQ(calls, 2);
    event.Unsubscribe(original);
    EXPECT_TRUE(event.empty());
}

}  // namespace
}  // namespace game
