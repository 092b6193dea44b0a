// Tests: game/core/events_manager.cpp
#include "game/core/events_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

// Exercises the static event lists of EventsManager through their Cast functions, using handlers
// that append text to the shared `calls` log. Comparing that log with an expected vector checks
// which handlers ran, how often and in what order. The lists belong to the running Engine, so the
// fixture's own Engine gives each test lists with no handlers left from another. The last test
// adds a GameManager, whose setter is the source of the game state event.
class EventsManagerTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    std::vector<std::string> calls;
};

// Events of one handler type are easy to cross-wire: each Cast must reach its own list only.
TEST_F(EventsManagerTest, EachCastReachesOnlyItsOwnList) {
    struct Case {
        std::string name;
        Event<int>& (*list)();
        void (*cast)(int);
    };
    // Each row pairs a list's accessor with the function that must fire it, so another event
    // taking one int needs only another row.
    const std::vector<Case> cases = {
        {"points", &EventsManager::OnChangePoints, &EventsManager::CastChangePoints},
        {"gems", &EventsManager::OnChangeGems, &EventsManager::CastChangeGems},
        {"level", &EventsManager::OnChangeLevel, &EventsManager::CastChangeLevel},
    };
    std::vector<EventsManager::ActionEventInt> handlers;
    for (const Case& c : cases)
        handlers.emplace_back([&, name = c.name](int v) { calls.push_back(name + std::to_string(v)); });
    // All three lists are filled before the first cast, so a cross-wired cast shows up as a wrong
    // or extra entry. Casting points with 7 must log exactly "points7".
    for (size_t i = 0; i < cases.size(); ++i) cases[i].list().Subscribe(handlers[i]);
    for (const Case& c : cases) {
        calls.clear();
        c.cast(7);
        EXPECT_EQ(calls, (std::vector<std::string>{c.name + "7"})) << c.name;
    }
}

// The lists belong to the running Engine: a handler left subscribed by one game run (whose
// captures are gone) is not called by the next.
TEST(EventsManagerLifetimeTest, HandlersDoNotOutliveTheirEngine) {
    std::vector<std::string> calls;
    EventsManager::ActionEventString h = [&](std::string name) { calls.push_back(name); };
    {
        // The inner scope ends this Engine before the next one starts. `h` and `calls` outlive
        // both, so a leftover subscription would show as a "second" entry.
        engine::Engine first;
        EventsManager::OnChangeName().Subscribe(h);
        EventsManager::CastChangeName("first");
    }
    engine::Engine second;
    EventsManager::CastChangeName("second");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

// Unsubscribe removes one occurrence, searching from the end: a, b, a becomes a, b and not b, a.
TEST_F(EventsManagerTest, DuplicatesRunTwiceAndUnsubscribeTakesTheLastCopy) {
    EventsManager::ActionEventInt a = [&](int v) { calls.push_back("a" + std::to_string(v)); };
    EventsManager::ActionEventInt b = [&](int v) { calls.push_back("b" + std::to_string(v)); };
    auto& e = EventsManager::OnChangeLevel();
    e.Subscribe(a);
    e.Subscribe(b);
    e.Subscribe(a);
    EventsManager::CastChangeLevel(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));

    calls.clear();
    e.Unsubscribe(a);  // the copy after b goes
    EventsManager::ActionEventInt stranger = [](int) {};
    // Removing a handler that was never subscribed leaves the list as it was.
    e.Unsubscribe(stranger);
    EventsManager::CastChangeLevel(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
}

// A handler may edit the list that is calling it. The edits count from the next cast on: `second`
// still runs although `first` has just removed it, and `late` has to wait.
TEST_F(EventsManagerTest, InvocationRunsTheListAsItStoodWhenItBegan) {
    auto& e = EventsManager::OnChangeAmountPlayers();
    EventsManager::ActionEventIntInt late = [&](int, int) { calls.push_back("late"); };
    EventsManager::ActionEventIntInt second = [&](int, int) { calls.push_back("second"); };
    EventsManager::ActionEventIntInt first = [&](int current, int total) {
        calls.push_back(std::to_string(current) + "/" + std::to_string(total));
        e.Subscribe(late);
        e.Unsubscribe(second);
    };
    e.Subscribe(first);
    e.Subscribe(second);
    EventsManager::CastChangeAmontPlayers(3, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"3/7", "second"}));
    calls.clear();
    // `first` is taken off so that it cannot subscribe `late` again. The single "late" that
    // follows shows that both edits made during the earlier cast took effect.
    e.Unsubscribe(first);
    EventsManager::CastChangeAmontPlayers(0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

// `h` sits on three lists but is logged once, by the update cast, since the sound and language
// lists were emptied. The "state" entry shows that the game state list was kept too.
TEST_F(EventsManagerTest, ClearAllEventsEmptiesOnlySoundAndLanguage) {
    EventsManager::ActionEvent h = [&] { calls.push_back("h"); };
    EventsManager::ActionEventGameState s = [&](GameState) { calls.push_back("state"); };
    EventsManager::OnChangeSound().Subscribe(h);
    EventsManager::OnChangeLanguage().Subscribe(h);
    EventsManager::OnUpdate().Subscribe(h);
    EventsManager::OnChangeGameState().Subscribe(s);
    EventsManager::ClearAllEvents();
    EventsManager::CastChangeSound();
    EventsManager::CastChangeLanguage();
    EventsManager::CastUpdate();
    EventsManager::CastChangeGameState(GameState::Menu);
    EXPECT_EQ(calls, (std::vector<std::string>{"h", "state"}));
}

// The setter must store the value before it casts, because handlers read the state back through
// GameManager::instance. Casting first would pair Game with the old Menu.
TEST_F(EventsManagerTest, EveryGameStateWriteIsAnnouncedWithTheNewValueInPlace) {
    auto& holder = engine::GameObject::Create("holder").AddComponent<GameManager>();
    std::vector<std::pair<GameState, GameState>> seen;  // (argument, value read back)
    EventsManager::ActionEventGameState h = [&](GameState s) {
        seen.emplace_back(s, GameManager::instance->gameState());
    };
    EventsManager::OnChangeGameState().Subscribe(h);
    holder.setGameState(GameState::Menu);  // unchanged value still fires
    holder.setGameState(GameState::Game);
    holder.setGameState(GameState::EndPhase);
    const std::vector<std::pair<GameState, GameState>> expected = {
        {GameState::Menu, GameState::Menu},
        {GameState::Game, GameState::Game},
        {GameState::EndPhase, GameState::EndPhase}};
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace game
