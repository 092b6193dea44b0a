// Tests: engine/platform/screen.cpp
#include "engine/platform/screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/core/engine.h"

namespace engine {
namespace {

class ScreenTest : public testing::Test {
  protected:
    Engine engine_;
};

TEST_F(ScreenTest, OrientationFollowsTheAspect) {
    struct Case {
        int w, h;
        ScreenOrientation expected;
    };
    for (const Case& c :
         {Case{540, 960, ScreenOrientation::Portrait}, Case{1920, 1080, ScreenOrientation::LandscapeLeft},
          Case{800, 800, ScreenOrientation::Unknown}}) {
        Screen::SetSize(c.w, c.h);
        EXPECT_EQ(Screen::orientation(), c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::currentResolution().width, c.w);
        EXPECT_EQ(Screen::currentResolution().height, c.h);
    }
}

TEST_F(ScreenTest, AReportedOrientationWinsOverTheAspectUntilItIsWithdrawn) {
    Screen::SetSize(540, 960);
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);  // a phone held upside down
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::PortraitUpsideDown);
    Screen::SetSize(960, 540);
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    Screen::SetOrientation(ScreenOrientation::Unknown);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(ScreenTest, SafeAreaIsTheScreenMinusTheInsetsFromTheBottomLeft) {
    Screen::SetSize(1125, 2436);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1125, 2436}));
    Screen::SetSafeAreaInsets(132, 102, 0, 10);  // a notch on top, a home bar below
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 102, 1115, 2202}));
    Screen::SetSize(100, 200);  // a smaller screen later: the area shrinks to nothing, not below
    const Rect area = Screen::safeArea();
    EXPECT_GE(area.width, 0);
    EXPECT_EQ(area.height, 0);
}

TEST_F(ScreenTest, RejectsSizesAndInsetsThatLeaveNothingToDrawOn) {
    EXPECT_THROW(Screen::SetSize(0, 960), std::invalid_argument);
    EXPECT_THROW(Screen::SetSize(540, -1), std::invalid_argument);
    EXPECT_THROW(Screen::SetDpi(0), std::invalid_argument);
    EXPECT_THROW(Screen::SetSafeAreaInsets(-1, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(Screen::SetSafeAreaInsets(500, 460, 0, 0), std::invalid_argument);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
}

TEST(ScreenOfAnEngine, EachEngineStartsWithAPortraitPhoneScreen) {
    std::optional<Engine> engine(std::in_place);
    Screen::SetSize(1920, 1080);
    Screen::SetSafeAreaInsets(10, 20, 30, 40);
    engine.reset();
    engine.emplace();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
}

}  // namespace
}  // namespace engine
