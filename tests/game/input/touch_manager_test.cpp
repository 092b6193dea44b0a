// Tests: game/input/touch_manager.cpp
#include "game/input/touch_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {
namespace {

using engine::Touch;
using engine::TouchPhase;

// With `y` left at 0, the distance between two touches is just the difference of their `x` values.
Touch At(int finger, TouchPhase phase, float x, float y = 0) {
    Touch t;
    t.fingerId = finger;
    t.phase = phase;
    t.position = {x, y};
    return t;
}

// Logs every event of every finger as "<finger>:<event>".
class TouchManagerTest : public ::testing::Test {
  protected:
    // The handler for a finger's start hooks into that finger's own record, so what reaches `log`
    // later depends on which record the dispatcher looks up and raises events on.
    TouchManagerTest() {
        began = [this](Touch t) {
            const std::string f = std::to_string(t.fingerId);
            log.push_back(f + ":began");
            // `at` throws when the finger has no record, so the dispatcher must store the record
            // before it raises `OnBeganTouch`.
            TouchEvents& record = *TouchManager::touchEvents().at(t.fingerId);
            // Copied here because the dispatcher fills in these two fields after the subscribers
            // return; reading them at the end of the frame would give other values.
            seenBegan.emplace_back(record.beganPosition, record.beganTime);
            // `f` is captured by value, since these handlers run in later frames, long after this
            // call has returned.
            record.OnMovedTouch.Subscribe([this, f](Touch) { log.push_back(f + ":moved"); });
            record.OnStationaryTouch.Subscribe([this, f](Touch) { log.push_back(f + ":stationary"); });
            record.OnEndedTouch.Subscribe([this, f](Touch) { log.push_back(f + ":ended"); });
            record.OnCanceledTouch.Subscribe([this, f](Touch) { log.push_back(f + ":canceled"); });
            record.OnShortTouch.Subscribe([this, f](Touch) { log.push_back(f + ":short"); });
        };
        // The handler is kept in a member so that a test can take the same one off again with
        // `Unsubscribe`.
        TouchManager::OnBeganTouch().Subscribe(began);
        engine.RunFrame(0.5f);  // the game clock is not at 0
    }
    // One frame of `dt` game seconds carrying these touches.
    void Frame(std::vector<Touch> touches, float dt = 0.25f) {
        // The clock moves before the touches go out, so touches in successive calls are `dt`
        // apart: a start in the first call and an end in the fifth are 4 * 0.25 = 1 second apart.
        engine.RunFrame(dt);
        TouchManager::Dispatch(touches);
    }

    engine::Engine engine;
    TouchEvent::Handler began;
    // One list for all fingers, so that the order of events between fingers is checked too.
    std::vector<std::string> log;
    // Start position and time as the record held them while `OnBeganTouch` was running, one entry
    // per start.
    std::vector<std::pair<engine::Vec2, double>> seenBegan;
};

struct Gesture {
    const char* name;
    std::vector<Touch> frames;  // one touch per frame, 0.25 s apart
    // The whole expected log, in order; an extra event fails the case as surely as a missing one.
    std::vector<std::string> events;
};

class TouchGestures : public TouchManagerTest, public ::testing::WithParamInterface<Gesture> {};

// Each gesture in the table finishes with an end or a cancel, so no record may be left whatever
// came before.
TEST_P(TouchGestures, ProduceTheirEventsInOrderAndLeaveNoRecord) {
    for (const Touch& t : GetParam().frames) Frame({t});
    EXPECT_EQ(log, GetParam().events);
    EXPECT_TRUE(TouchManager::touchEvents().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TouchGestures,
    ::testing::Values(Gesture{"tap",
                              {At(1, TouchPhase::Began, 100, 100), At(1, TouchPhase::Ended, 103, 100)},
                              {"1:began", "1:short", "1:ended"}},
                      Gesture{"ten_pixels_away_is_not_short",
                              {At(1, TouchPhase::Began, 100), At(1, TouchPhase::Ended, 110)},
                              {"1:began", "1:ended"}},
                      // The distance is the straight line: 6 across and 8 down is 10 away, 6 and 7
                      // is 9.2; neither the larger nor the sum of the two offsets.
                      Gesture{"six_across_eight_down_is_not_short",
                              {At(1, TouchPhase::Began, 100, 100), At(1, TouchPhase::Ended, 106, 108)},
                              {"1:began", "1:ended"}},
                      Gesture{"six_across_seven_down_is_short",
                              {At(1, TouchPhase::Began, 100, 100), At(1, TouchPhase::Ended, 106, 107)},
                              {"1:began", "1:short", "1:ended"}},
                      Gesture{"a_second_later_is_not_short",
                              {At(1, TouchPhase::Began, 100), At(1, TouchPhase::Stationary, 100),
                               At(1, TouchPhase::Stationary, 100), At(1, TouchPhase::Stationary, 100),
                               At(1, TouchPhase::Ended, 100)},
                              {"1:began", "1:stationary", "1:stationary", "1:stationary", "1:ended"}},
                      Gesture{"drag_that_comes_back_is_short",
                              {At(1, TouchPhase::Began, 100), At(1, TouchPhase::Moved, 300),
                               At(1, TouchPhase::Ended, 104)},
                              {"1:began", "1:moved", "1:short", "1:ended"}},
                      Gesture{"drag",
                              {At(1, TouchPhase::Began, 100), At(1, TouchPhase::Moved, 150),
                               At(1, TouchPhase::Moved, 200), At(1, TouchPhase::Ended, 200)},
                              {"1:began", "1:moved", "1:moved", "1:ended"}},
                      Gesture{"cancelled_is_never_short",
                              {At(1, TouchPhase::Began, 100), At(1, TouchPhase::Canceled, 100)},
                              {"1:began", "1:canceled"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A subscriber to `OnBeganTouch` can attach callbacks to the record but can't read the start from
// it yet: position and time are still zero. Once the dispatch is over they hold the touch's
// position and the current game time.
TEST_F(TouchManagerTest, BeganSubscribersSeeTheRecordBeforeItIsTimed) {
    Frame({At(1, TouchPhase::Began, 40, 50)});
    ASSERT_EQ(seenBegan.size(), 1u);
    EXPECT_EQ(seenBegan[0].first, engine::Vec2(0, 0));
    EXPECT_EQ(seenBegan[0].second, 0);
    EXPECT_EQ(TouchManager::touchEvents().at(1)->beganPosition, engine::Vec2(40, 50));
    EXPECT_EQ(TouchManager::touchEvents().at(1)->beganTime, engine::Engine::current().clock().time);
}

// Finger 1 ends where it began, 0.25 seconds later, so it is short and its record goes, while
// finger 2 keeps its record and its callbacks in the same frame and the next.
TEST_F(TouchManagerTest, FingersKeepTheirOwnRecords) {
    Frame({At(1, TouchPhase::Began, 10), At(2, TouchPhase::Began, 500)});
    EXPECT_EQ(TouchManager::touchEvents().size(), 2u);
    Frame({At(1, TouchPhase::Ended, 10), At(2, TouchPhase::Moved, 520)});
    EXPECT_EQ(TouchManager::touchEvents().size(), 1u);
    Frame({At(2, TouchPhase::Moved, 540)});
    EXPECT_EQ(log,
              (std::vector<std::string>{"1:began", "2:began", "1:short", "1:ended", "2:moved", "2:moved"}));
}

TEST_F(TouchManagerTest, ATouchWithoutARecordIsSkippedAndTheFrameGoesOn) {
    // The two touches of finger 7 come first on purpose: if the dispatcher stopped at a touch it
    // has no record for, finger 1 would never begin and the log would be empty.
    Frame({At(7, TouchPhase::Moved, 10), At(7, TouchPhase::Ended, 10), At(1, TouchPhase::Began, 30)});
    Frame({At(1, TouchPhase::Moved, 60)});
    EXPECT_EQ(log, (std::vector<std::string>{"1:began", "1:moved"}));
}

// The fixture's handler subscribes on both starts. Were the first record reused, it would carry
// two moved callbacks and the last frame would log the move twice.
TEST_F(TouchManagerTest, ARepeatedBeganReplacesTheRecord) {
    Frame({At(1, TouchPhase::Began, 10)});
    Frame({At(1, TouchPhase::Began, 90)});
    Frame({At(1, TouchPhase::Moved, 95)});
    EXPECT_EQ(log, (std::vector<std::string>{"1:began", "1:began", "1:moved"}));  // once, not twice
}

// Here the ended callback is attached from inside a moved callback, so the dispatcher has to raise
// the ended event on the live record, not on a list of callbacks taken when the finger came down.
TEST_F(TouchManagerTest, AnEndedCallbackAddedDuringTheGestureStillRuns) {
    bool late = false;
    TouchEvent::Handler addLate = [&](Touch t) {
        TouchManager::touchEvents().at(t.fingerId)->OnEndedTouch.Subscribe([&](Touch) { late = true; });
    };
    // Runs beside the fixture's own handler. It captures `addLate` by reference, which holds
    // because the frames below run while that local is still alive.
    TouchManager::OnBeganTouch().Subscribe(
        [&](Touch t) { TouchManager::touchEvents().at(t.fingerId)->OnMovedTouch.Subscribe(addLate); });
    Frame({At(1, TouchPhase::Began, 10)});
    Frame({At(1, TouchPhase::Moved, 80)});
    Frame({At(1, TouchPhase::Ended, 80)});
    EXPECT_TRUE(late);
    EXPECT_TRUE(TouchManager::touchEvents().empty());
}

// The dispatcher drops a finger's record only after the callbacks its readers attached, so an
// ended or cancelled callback still finds the record it was attached to.
TEST_F(TouchManagerTest, EndedAndCancelledCallbacksStillFindTheirRecord) {
    std::vector<std::string> seen;
    TouchEvent::Handler read = [&](Touch t) {
        const auto& records = TouchManager::touchEvents();
        auto it = records.find(t.fingerId);
        // The start position tells the right record from a wrong one: finger 1 ends at 45, but its
        // record must still say 40.
        seen.push_back(it == records.end() ? "gone"
                                           : std::to_string(static_cast<int>(it->second->beganPosition.x)));
    };
    TouchManager::OnBeganTouch().Subscribe([&](Touch t) {
        TouchEvents& record = *TouchManager::touchEvents().at(t.fingerId);
        record.OnEndedTouch.Subscribe(read);
        record.OnCanceledTouch.Subscribe(read);
    });
    Frame({At(1, TouchPhase::Began, 40), At(2, TouchPhase::Began, 70)});
    // One finger ends and the other is cancelled in the same frame, so both ways of dropping a
    // record are covered.
    Frame({At(1, TouchPhase::Ended, 45), At(2, TouchPhase::Canceled, 70)});
    EXPECT_EQ(seen, (std::vector<std::string>{"40", "70"}));
    EXPECT_TRUE(TouchManager::touchEvents().empty());
}

TEST_F(TouchManagerTest, WithoutSubscribersRecordsStillFollowTheFingers) {
    // Takes off the handler that does the logging, so the records seen below are made by the
    // dispatcher itself and the log stays empty.
    TouchManager::OnBeganTouch().Unsubscribe(began);
    Frame({At(3, TouchPhase::Began, 10)});
    EXPECT_EQ(TouchManager::touchEvents().size(), 1u);
    Frame({At(3, TouchPhase::Canceled, 10)});
    EXPECT_TRUE(TouchManager::touchEvents().empty());
    EXPECT_TRUE(log.empty());
}

// Uses `RunFrame` directly instead of the fixture's `Frame`, which would call `Dispatch` a second
// time beside the component. The end is 2 pixels and about 0.2 seconds from the start, so the
// touch is short.
TEST_F(TouchManagerTest, TheComponentDispatchesThePlatformsTouchesEachFrame) {
    engine::GameObject::Create("touches").AddComponent<TouchManager>();
    engine::TouchInput& touchInput = engine::Engine::current().service<engine::TouchInput>();
    touchInput.Inject(At(0, TouchPhase::Began, 200, 300));
    engine.RunFrame(0.1f);
    engine.RunFrame(0.1f);  // held: stationary
    touchInput.Inject(At(0, TouchPhase::Ended, 202, 300));
    engine.RunFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"0:began", "0:stationary", "0:short", "0:ended"}));
    EXPECT_TRUE(TouchManager::touchEvents().empty());
}

TEST_F(TouchManagerTest, APhaseOutsideTheRangeIsRejected) {
    // The finger needs a record first: a touch without one is skipped, and the bad phase might
    // then pass unnoticed.
    Frame({At(1, TouchPhase::Began, 10)});
    EXPECT_THROW(TouchManager::Dispatch({At(1, static_cast<TouchPhase>(5), 10)}), std::out_of_range);
}

}  // namespace
}  // namespace game
