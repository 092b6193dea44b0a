// Tests: engine/platform/screen.cpp
#include "engine/platform/screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Checks how the screen turns a size, a reported orientation and insets into the orientation and
// safe area it hands out. The fixture builds an engine for each test and takes the screen service
// from it, so what one test sets does not reach the next. The last test does without the fixture
// because it has to destroy and rebuild an engine itself.
class ScreenTest : public testing::Test {
  protected:
    Engine engine_;
    // Members are initialized in the order they are declared, so engine_ has to stay above this
    // reference, which is bound to a service of that engine.
    Screen& screen_ = engine_.service<Screen>();
};

TEST_F(ScreenTest, OrientationFollowsTheAspect) {
    struct Case {
        int w, h;
        ScreenOrientation expected;
    };
    for (const Case& c :
         {Case{540, 960, ScreenOrientation::Portrait}, Case{1920, 1080, ScreenOrientation::LandscapeLeft},
          Case{800, 800, ScreenOrientation::Unknown}}) {
        screen_.SetSize(c.w, c.h);
        EXPECT_EQ(screen_.orientation(), c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(screen_.currentResolution().width, c.w);
        EXPECT_EQ(screen_.currentResolution().height, c.h);
    }
}

TEST_F(ScreenTest, AReportedOrientationWinsOverTheAspectUntilItIsWithdrawn) {
    screen_.SetSize(540, 960);
    screen_.SetOrientation(ScreenOrientation::PortraitUpsideDown);  // a phone held upside down
    EXPECT_EQ(screen_.orientation(), ScreenOrientation::PortraitUpsideDown);
    screen_.SetSize(960, 540);
    screen_.SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(screen_.orientation(), ScreenOrientation::LandscapeRight);
    // Unknown takes the report back, and the aspect decides again: 960x540 is wider than high,
    // hence LandscapeLeft below.
    screen_.SetOrientation(ScreenOrientation::Unknown);
    EXPECT_EQ(screen_.orientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(ScreenTest, SafeAreaIsTheScreenMinusTheInsetsFromTheBottomLeft) {
    screen_.SetSize(1125, 2436);
    EXPECT_EQ(screen_.safeArea(), (Rect{0, 0, 1125, 2436}));
    screen_.SetSafeAreaInsets(132, 102, 0, 10);  // a notch on top, a home bar below
    // The bottom inset becomes y, since the origin is bottom-left. The width is 1125 - 10 = 1115
    // and the height 2436 - 132 - 102 = 2202.
    EXPECT_EQ(screen_.safeArea(), (Rect{0, 102, 1115, 2202}));
    screen_.SetSize(100, 200);  // a smaller screen later: the area shrinks to nothing, not below
    const Rect area = screen_.safeArea();
    EXPECT_GE(area.width, 0);
    // The insets outlive the resize and now ask for 132 + 102 = 234 of 200 rows, so the height
    // stops at 0 instead of -34.
    EXPECT_EQ(area.height, 0);
}

TEST_F(ScreenTest, RejectsSizesAndInsetsThatLeaveNothingToDrawOn) {
    EXPECT_THROW(screen_.SetSize(0, 960), std::invalid_argument);
    EXPECT_THROW(screen_.SetSize(540, -1), std::invalid_argument);
    EXPECT_THROW(screen_.SetDpi(0), std::invalid_argument);
    EXPECT_THROW(screen_.SetSafeAreaInsets(-1, 0, 0, 0), std::invalid_argument);
    // Top and bottom together take 500 + 460 = 960, the whole starting height. Insets that leave
    // exactly nothing are refused too.
    EXPECT_THROW(screen_.SetSafeAreaInsets(500, 460, 0, 0), std::invalid_argument);
    // A refused call changes nothing: the starting size and the full safe area are still there.
    EXPECT_EQ(screen_.width(), 540);
    EXPECT_EQ(screen_.safeArea(), (Rect{0, 0, 540, 960}));
}

TEST(ScreenOfAnEngine, EachEngineStartsWithAPortraitPhoneScreen) {
    std::optional<Engine> engine(std::in_place);
    engine->service<Screen>().SetSize(1920, 1080);
    engine->service<Screen>().SetSafeAreaInsets(10, 20, 30, 40);
    engine.reset();
    engine.emplace();
    const Screen& fresh = engine->service<Screen>();
    EXPECT_EQ(fresh.width(), 540);
    EXPECT_EQ(fresh.height(), 960);
    EXPECT_EQ(fresh.safeArea(), (Rect{0, 0, 540, 960}));
}

}  // namespace
}  // namespace engine
