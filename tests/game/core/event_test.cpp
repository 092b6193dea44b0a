// Tests: game/core/event.h
#include "game/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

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

struct Listener : engine::Component {
    std::vector<std::string>* heard = nullptr;
    void Hear(int n) { heard->push_back(name() + " " + std::to_string(n)); }
};

// A bound handler runs while its owner lives, not after: the owner never guards it, and the list
// lets it go once the owner is freed, even with the owner's handler never unsubscribed.
TEST(Event, AHandlerBoundToAnOwnerEndsWithIt) {
    engine::Engine engine;
    std::vector<std::string> heard;
    auto listener = [&](const char* name) -> Listener& {
        Listener& l = engine::GameObject::Create(name).AddComponent<Listener>();
        l.heard = &heard;
        return l;
    };
    Listener& a = listener("a");
    Listener& b = listener("b");
    Event<int> event;
    event.Subscribe(a, &Listener::Hear);
    const Event<int>::Handler fromB =
        event.Subscribe(b, [&](int n) { heard.push_back("b saw " + std::to_string(n)); });
    int unbound = 0;
    event.Subscribe([&](int) { ++unbound; });
    event.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a 1", "b saw 1"}));

    engine::Destroy(a.gameObject());
    event.Invoke(2);  // destroyed but not yet freed: a still hears it
    engine.RunFrame(0.02f);
    EXPECT_EQ(event.count(), 2u);  // a is gone
    event.Invoke(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a 1", "b saw 1", "a 2", "b saw 2", "b saw 3"}));
    event.Unsubscribe(fromB);  // a bound handler can still leave early
    event.Invoke(4);
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_EQ(unbound, 4);
}

}  // namespace
}  // namespace game
