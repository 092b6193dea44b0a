// Tests: engine/tween/tweens.cpp, engine/tween/tween_node.cpp, engine/tween/tween_manager.cpp
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Builds sequences from small tweens, steps them with chosen times through the fixture's manager,
// and checks both the values reached and the order of callbacks. Move and MoveY make linear tweens
// on x and y which add their name to log on completion, so log is the shared record of order that
// the tests compare. Values change when Run steps the manager or when a kill asks for completion.
// The tweens hold references to the fixture's fields, so a later member picks up a value where an
// earlier one left it.
class SequenceTest : public TweenTest {
  protected:
    // A linear move of x to `end` that logs its completion.
    Tween Move(float end, float duration, const char* name) {
        return Tweens::To<float>(Get(x), Set(x), end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { log.push_back(name); });
    }
    Tween MoveY(float end, float duration, const char* name) {
        return Tweens::To<float>(Get(y), Set(y), end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { log.push_back(name); });
    }
    float x = 0, y = 0, z = 0;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, MembersRunInTimelineOrder) {
    // The timeline comes out as a at 0 to 1, a gap to 1.5, the callback at 1.5, b at 1.5 to 2.5, c
    // at 1.5 to 2, and the z tween at 0.25 to 0.75. The callback runs before b has moved x, so it
    // logs 1.
    Sequence s = Tweens::NewSequence();
    s.Append(Move(1, 1, "a"))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("call x=" + std::to_string(int(x))); })
        .Append(Move(5, 1, "b"))    // 1.5 .. 2.5, starting from where a left x
        .Join(MoveY(2, 0.5f, "c"))  // with b
        .Insert(0.25f, Tweens::To<float>(Get(z), Set(z), 1.0f, 0.5f).SetEase(Ease::Linear));
    s.OnComplete([&] { log.push_back("sequence"); });

    // At t = 0.5 the inserted tween is 0.25 into its 0.5 length, which puts z halfway.
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(z, 0.5f);
    EXPECT_EQ(y, 0);
    Run(2, 0.5f);  // t = 1.5: a done, the callback due
    EXPECT_EQ(x, 1);
    EXPECT_THAT(log, ElementsAre("a", "call x=1"));
    // b is a quarter through, so x = 1 + 4 * 0.25 = 2, and c is halfway to 2.
    Run(1, 0.25f);  // t = 1.75
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 1);
    // This step passes both remaining ends at once. They are still reported in timeline order: c
    // ends at 2.0 and b at 2.5, although b was added first.
    Run(1, 2.0f);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 1);
    EXPECT_THAT(log, ElementsAre("a", "call x=1", "c", "b", "sequence"));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(SequenceTest, OneLongStepStillPlaysEveryMember) {
    Sequence s = Tweens::NewSequence();
    s.Append(Move(1, 0.2f, "a")).AppendCallback([&] { log.push_back("call"); }).Append(Move(3, 0.2f, "b"));
    // The step of 5 is far longer than the 0.4 timeline, yet the callback between the two moves
    // must still run in its place.
    Run(1, 5.0f);
    EXPECT_EQ(x, 3);
    EXPECT_THAT(log, ElementsAre("a", "call", "b"));
}

TEST_F(SequenceTest, RestartLoopsReplayAndYoyoLoopsReturn) {
    Sequence restart = Tweens::NewSequence();
    restart.Append(Move(1, 1, "a")).AppendCallback([&] { log.push_back("call"); }).SetLoops(3);
    // One loop lasts 1, so 1.5 is halfway into the second. The callback sits at the very end of
    // the loop and still has to run once for each pass.
    Run(1, 1.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);  // back at the start of a for loop two
    Run(4, 0.5f);
    EXPECT_EQ(x, 1);
    EXPECT_THAT(log, ElementsAre("a", "call", "a", "call", "a", "call"));
    EXPECT_FALSE(restart.IsActive());

    log.clear();
    Sequence yoyo = Tweens::NewSequence();
    yoyo.Append(MoveY(4, 1, "y")).SetLoops(2, LoopType::Yoyo);
    // A quarter into the way back, y = 4 * 0.75 = 3. The next step takes the total to 2.25, past
    // the end of the second loop.
    Run(1, 1.25f);
    EXPECT_FLOAT_EQ(y, 3);
    Run(1, 1.0f);
    EXPECT_EQ(y, 0);
    EXPECT_THAT(log, ElementsAre("y"));  // completion runs going forward only
}

TEST_F(SequenceTest, KillingASequenceStopsItsMembersWithoutCallbacks) {
    Sequence s = Tweens::NewSequence();
    Tween a = Move(1, 1, "a");
    s.Append(a).Append(Move(2, 1, "b"));
    Run(1, 0.5f);
    EXPECT_TRUE(a.IsActive());
    s.Kill();
    Run(4, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_TRUE(log.empty());

    Sequence done = Tweens::NewSequence();
    done.Append(Move(7, 1, "c")).Append(MoveY(8, 1, "d"));
    // No step has run yet. Killing with completion plays both members to their ends inside the
    // call, in order and with their callbacks.
    done.Kill(true);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_THAT(log, ElementsAre("c", "d"));
}

TEST_F(SequenceTest, MisuseIsRefused) {
    // A tween that has already advanced on its own cannot become a member. Neither can an endless
    // one, which has no end for a next member to follow. An empty handle gets a different
    // exception type.
    Tween running = Move(1, 1, "r");
    Run(1, 0.1f);
    Sequence s = Tweens::NewSequence();
    EXPECT_THROW(s.Append(running), std::logic_error);
    EXPECT_THROW(s.Append(Move(1, 1, "endless").SetLoops(-1)), std::logic_error);
    EXPECT_THROW(s.Append(Tween{}), std::invalid_argument);
    Tween member = Move(2, 1, "m");
    s.Append(member);
    // A tween belongs to one sequence at a time. The step after this starts s, and from then on
    // its timeline is closed to additions.
    EXPECT_THROW(Tweens::NewSequence().Append(member), std::logic_error);
    Run(1, 0.1f);
    EXPECT_THROW(s.AppendInterval(1), std::logic_error);
}

TEST_F(SequenceTest, NestedSequencesKeepTheirLength) {
    Sequence inner = Tweens::NewSequence();
    inner.Append(Move(1, 0.5f, "i1")).Append(Move(2, 0.5f, "i2"));
    Sequence outer = Tweens::NewSequence();
    outer.Append(inner).Append(MoveY(1, 1, "after"));
    // The inner sequence takes up 1 of the outer timeline, so at 1.5 the last move is halfway and
    // has not logged yet.
    Run(1, 1.5f);
    EXPECT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_THAT(log, ElementsAre("i1", "i2"));
}

}  // namespace
}  // namespace engine
