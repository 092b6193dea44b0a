// Tests: engine/platform/page_pointer.cpp, engine/platform/pointer_fingers.cpp
#include "engine/platform/page_pointer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Checks how PagePointerTranslator turns page touches and mouse events into the fingers of
// TouchInput. The fixture maps a page of 390 by 844 onto a screen of 1080 by 2337; events go into
// input, and Frame runs one engine frame and returns the touches it shows. The tests copy that
// list, since they run further frames.
class PagePointerTest : public ::testing::Test {
  protected:
    PagePointerTest() { pointers.SetSizes({390, 844}, {1080, 2337}); }
    const std::vector<Touch>& Frame() {
        engine.RunFrame(1.0f / 60);
        return engine.service<TouchInput>().touches();
    }
    Engine engine;
    // Refers to a service of engine, so engine has to be declared first.
    TouchInput& input = engine.service<TouchInput>();
    PagePointerTranslator pointers;
};

TEST(DrawingBufferSize, DenseScreensAreCappedOnTheShortSide) {
    // A ratio of 3 would make the short side 1170, so it is capped at 1080 and the long side
    // follows: 844 * 1080 / 390 is about 2337.
    EXPECT_EQ(DrawingBufferSize({390, 844}, 3, 1080), glm::ivec2(1080, 2337));
    EXPECT_EQ(DrawingBufferSize({390, 844}, 2, 1080), glm::ivec2(780, 1688));
    EXPECT_EQ(DrawingBufferSize({844, 390}, 3, 1080), glm::ivec2(2337, 1080));
    EXPECT_EQ(DrawingBufferSize({0, 0}, 1, 1080), glm::ivec2(1, 1));
}

TEST_F(PagePointerTest, TouchesBecomeFingersFromOneUpInPixelsFromTheBottomLeft) {
    using Phase = PagePointerTranslator::Phase;
    pointers.Touch(17, Phase::Start, {195, 0}, input);
    pointers.Touch(4, Phase::Start, {0, 844}, input);
    auto touches = Frame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[0].position, Vec2(540, 2337));  // the top of the page is the top of the screen
    EXPECT_EQ(touches[1].fingerId, 2);
    EXPECT_EQ(touches[1].position, Vec2(0, 0));
    pointers.Touch(17, Phase::End, {195, 0}, input);
    pointers.Touch(99, Phase::Move, {1, 1}, input);  // never started here: ignored
    touches = Frame();
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[1].phase, TouchPhase::Stationary);
    // One more frame takes the ended finger off the list and frees its id 1.
    Frame();
    pointers.Touch(5, Phase::Start, {10, 10}, input);  // takes the freed id
    touches = Frame();
    EXPECT_EQ(touches.back().fingerId, 1);
}

TEST_F(PagePointerTest, TheMouseIsFingerZeroAndHidingThePageCancelsEveryFinger) {
    using Phase = PagePointerTranslator::Phase;
    pointers.Mouse(Phase::Move, {5, 5}, input);  // no button: nothing
    pointers.Mouse(Phase::Start, {195, 422}, input);
    pointers.Touch(3, Phase::Start, {10, 10}, input);
    auto touches = Frame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    pointers.CancelAll(input);
    touches = Frame();
    for (const Touch& t : touches) EXPECT_EQ(t.phase, TouchPhase::Canceled) << t.fingerId;
    EXPECT_TRUE(Frame().empty());
}

}  // namespace
}  // namespace engine
