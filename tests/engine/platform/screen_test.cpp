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
        Engine::current().service<Screen>().SetSize(c.w, c.h);
        EXPECT_EQ(Engine::current().service<Screen>().orientation(), c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(Engine::current().service<Screen>().currentResolution().width, c.w);
        EXPECT_EQ(Engine::current().service<Screen>().currentResolution().height, c.h);
    }
}

TEST_F(ScreenTest, AReportedOrientationWinsOverTheAspectUntilItIsWithdrawn) {
    Engine::current().service<Screen>().SetSize(540, 960);
    Engine::current().service<Screen>().SetOrientation(
        ScreenOrientation::PortraitUpsideDown);  // a phone held upside down
    EXPECT_EQ(Engine::current().service<Screen>().orientation(), ScreenOrientation::PortraitUpsideDown);
    Engine::current().service<Screen>().SetSize(960, 540);
    Engine::current().service<Screen>().SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Engine::current().service<Screen>().orientation(), ScreenOrientation::LandscapeRight);
    Engine::current().service<Screen>().SetOrientation(ScreenOrientation::Unknown);
    EXPECT_EQ(Engine::current().service<Screen>().orientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(ScreenTest, SafeAreaIsTheScreenMinusTheInsetsFromTheBottomLeft) {
    Engine::current().service<Screen>().SetSize(1125, 2436);
    EXPECT_EQ(Engine::current().service<Screen>().safeArea(), (Rect{0, 0, 1125, 2436}));
    Engine::current().service<Screen>().SetSafeAreaInsets(132, 102, 0,
                                                          10);  // a notch on top, a home bar below
    EXPECT_EQ(Engine::current().service<Screen>().safeArea(), (Rect{0, 102, 1115, 2202}));
    Engine::current().service<Screen>().SetSize(
        100, 200);  // a smaller screen later: the area shrinks to nothing, not below
    const Rect area = Engine::current().service<Screen>().safeArea();
    EXPECT_GE(area.width, 0);
    EXPECT_EQ(area.height, 0);
}

TEST_F(ScreenTest, RejectsSizesAndInsetsThatLeaveNothingToDrawOn) {
    EXPECT_THROW(Engine::current().service<Screen>().SetSize(0, 960), std::invalid_argument);
    EXPECT_THROW(Engine::current().service<Screen>().SetSize(540, -1), std::invalid_argument);
    EXPECT_THROW(Engine::current().service<Screen>().SetDpi(0), std::invalid_argument);
    EXPECT_THROW(Engine::current().service<Screen>().SetSafeAreaInsets(-1, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(Engine::current().service<Screen>().SetSafeAreaInsets(500, 460, 0, 0),
                 std::invalid_argument);
    EXPECT_EQ(Engine::current().service<Screen>().width(), 540);
    EXPECT_EQ(Engine::current().service<Screen>().safeArea(), (Rect{0, 0, 540, 960}));
}

TEST(ScreenOfAnEngine, EachEngineStartsWithAPortraitPhoneScreen) {
    std::optional<Engine> engine(std::in_place);
    Engine::current().service<Screen>().SetSize(1920, 1080);
    Engine::current().service<Screen>().SetSafeAreaInsets(10, 20, 30, 40);
    engine.reset();
    engine.emplace();
    EXPECT_EQ(Engine::current().service<Screen>().width(), 540);
    EXPECT_EQ(Engine::current().service<Screen>().height(), 960);
    EXPECT_EQ(Engine::current().service<Screen>().safeArea(), (Rect{0, 0, 540, 960}));
}

}  // namespace
}  // namespace engine
