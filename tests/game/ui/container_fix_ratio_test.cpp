// Tests: game/ui/container_fix_ratio.cpp
#include "game/ui/container_fix_ratio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/device_manager.h"

namespace game {
namespace {

using engine::ScreenOrientation;
using engine::Vec2;
using Anchors = ContainerFixRatio::Anchors;
using Change = ContainerFixRatio::AnchorChange;
using Type = ContainerFixRatio::AnchorType;

// Checks how ContainerFixRatio moves a rectangle's anchors off the strips at the screen's edges,
// first as arithmetic and then in a scene. The table test hands FitAnchors its start anchors,
// orientation, strip sizes and screen size directly. The scene tests put the component on a canvas
// bar, let DeviceManager's events drive it, and read back the bar's anchors and the captured log.
// The manager has to exist before the bar is switched on; the last test leaves it out and expects
// a logged error instead.
struct Fit {
    const char* what;
    ScreenOrientation orientation;
    Type type;
    Change change;
    Anchors expected;
};

// A top bar from 80% of the height up on 1080 x 2400 with a 90-pixel notch and a 60-pixel bar
// at the bottom; side cases on the same screen turned to 2400 x 1080.
TEST(ContainerFixRatioTest, AnchorsMoveClearOfTheStripForEachEdgeAndRule) {
    // Anchors are fractions of the screen with y growing upwards, so the top bar spans 0.8 to 1.
    const Anchors top{{0, 0.8f}, {1, 1}};
    const Anchors bottom{{0, 0}, {1, 0.1f}};
    const Anchors left{{0, 0}, {0.1f, 1}};
    const Anchors right{{0.9f, 0}, {1, 1}};
    // A strip counts as its pixels over the long side: 90 / 2400 = 0.0375 and 60 / 2400 = 0.025.
    // OnlyNearNotch moves the edge that touches the strip, OnlyFarNotch the opposite edge, and
    // Both moves the two together, which keeps the bar's size. In LandscapeLeft the 90-pixel strip
    // is on the left, in LandscapeRight on the right.
    const Fit fits[] = {
        {"top near",
         ScreenOrientation::Portrait,
         Type::Top,
         Change::OnlyNearNotch,
         {{0, 0.8f}, {1, 0.9625f}}},
        {"top both", ScreenOrientation::Portrait, Type::Top, Change::Both, {{0, 0.7625f}, {1, 0.9625f}}},
        {"top far", ScreenOrientation::Portrait, Type::Top, Change::OnlyFarNotch, {{0, 0.7625f}, {1, 1}}},
        {"bottom both", ScreenOrientation::Portrait, Type::Bottom, Change::Both, {{0, 0.025f}, {1, 0.125f}}},
        // Upside down the notch is at the bottom and the 60-pixel bar at the top.
        {"upside-down top both",
         ScreenOrientation::PortraitUpsideDown,
         Type::Top,
         Change::Both,
         {{0, 0.775f}, {1, 0.975f}}},
        {"upside-down bottom near",
         ScreenOrientation::PortraitUpsideDown,
         Type::Bottom,
         Change::OnlyNearNotch,
         {{0, 0.0375f}, {1, 0.1f}}},
        {"landscape-left left both",
         ScreenOrientation::LandscapeLeft,
         Type::Left,
         Change::Both,
         {{0.0375f, 0}, {0.1375f, 1}}},
        {"landscape-left right near",
         ScreenOrientation::LandscapeLeft,
         Type::Right,
         Change::OnlyNearNotch,
         {{0.9f, 0}, {0.975f, 1}}},
        {"landscape-right right both",
         ScreenOrientation::LandscapeRight,
         Type::Right,
         Change::Both,
         {{0.8625f, 0}, {0.9625f, 1}}},
        {"landscape-right left far",
         ScreenOrientation::LandscapeRight,
         Type::Left,
         Change::OnlyFarNotch,
         {{0, 0}, {0.125f, 1}}},
        // Pairings that do not apply leave the anchors alone.
        {"top in landscape", ScreenOrientation::LandscapeLeft, Type::Top, Change::Both, top},
        {"left in portrait", ScreenOrientation::Portrait, Type::Left, Change::Both, left},
        {"unknown", ScreenOrientation::Unknown, Type::Top, Change::Both, top},
        {"auto rotation", ScreenOrientation::AutoRotation, Type::Bottom, Change::Both, bottom},
    };
    for (const Fit& f : fits) {
        // Top and Bottom get the portrait screen whatever the orientation. In the rows where no
        // rule applies the size has no effect on the expected result, which is the start anchors.
        const bool portrait = f.orientation == ScreenOrientation::Portrait ||
                              f.orientation == ScreenOrientation::PortraitUpsideDown || f.type == Type::Top ||
                              f.type == Type::Bottom;
        const Vec2 screen = portrait ? Vec2(1080, 2400) : Vec2(2400, 1080);
        const Anchors start = f.type == Type::Top      ? top
                              : f.type == Type::Bottom ? bottom
                              : f.type == Type::Left   ? left
                                                       : right;
        ContainerFixRatio fitter;
        fitter.anchorType = f.type;
        fitter.anchorChange = f.change;
        // The edges in pixels are filled in by hand because no scene creates this fitter. For the
        // top bar they are 2400 and 1920; less the 90-pixel notch that is 2310 and 1830, or 0.9625
        // and 0.7625 of the height.
        fitter.topAbsolute = start.max.y * screen.y;
        fitter.bottomAbsolute = start.min.y * screen.y;
        fitter.rightAbsolute = start.max.x * screen.x;
        fitter.leftAbsolute = start.min.x * screen.x;
        const Anchors got = fitter.FitAnchors(start, f.orientation, 90, 60, screen);
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_NEAR(got.min[axis], f.expected.min[axis], 1e-5f) << f.what;
            EXPECT_NEAR(got.max[axis], f.expected.max[axis], 1e-5f) << f.what;
        }
        // No strips: nothing moves.
        EXPECT_EQ(fitter.FitAnchors(start, f.orientation, 0, 0, screen), start) << f.what;
    }
}

// Gives each scene test a live engine with a canvas, a 1080 x 2400 screen with strips of 90 and 60
// pixels, and a log sink that keeps errors apart from all other levels.
class ContainerFixRatioSceneTest : public ::testing::Test {
  protected:
    ContainerFixRatioSceneTest() {
        engine::Engine::current().service<engine::Screen>().SetSize(1080, 2400);
        engine::Engine::current().service<engine::Screen>().SetSafeAreaInsets(90, 60, 0, 0);
        engine::Log::SetVerbose(true);
        // The sink writes into this fixture's vectors, so the previous one is kept and must be put
        // back before they are destroyed.
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            (level == engine::LogLevel::Error ? errors : debug).emplace_back(m);
        });
    }
    // The body runs before the members are destroyed, so the engine is still current here and the
    // vectors still exist while the sink is swapped back.
    ~ContainerFixRatioSceneTest() override {
        engine::Log::SetSink(previous_);
        engine::Log::SetVerbose(false);
        engine::Engine::current().service<engine::Screen>().SetSafeAreaInsets(0, 0, 0, 0);
        engine::Engine::current().service<engine::Screen>().SetSize(540, 960);
    }
    // Makes a bar over the top fifth of the canvas with a fitter on it. The anchor type is left at
    // its default, and the expected values rely on that being the top rule.
    engine::ui::RectTransform& TopBar(Change change) {
        engine::ui::RectTransform& bar = engine::ui::CreateRect("TopBar", canvas->rectTransform());
        // The object stays inactive while the anchors and the rule are set, so the fitter starts
        // up with both already in place.
        bar.gameObject().SetActive(false);
        bar.setAnchorMin({0, 0.8f});
        bar.setAnchorMax({1, 1});
        auto& fitter = bar.gameObject().AddComponent<ContainerFixRatio>();
        fitter.anchorChange = change;
        bar.gameObject().SetActive(true);
        return bar;
    }
    // Counts the lines the fitter logs, one for each fit. Searching backwards from position 0 can
    // only match at the start of the line, which makes this a prefix test.
    int Holis() const {
        int n = 0;
        for (const auto& line : debug) n += line.rfind("Holi ", 0) == 0;
        return n;
    }

    // Must stay the first member: the canvas initializer below needs a current engine, and being
    // declared first it is also destroyed last.
    engine::Engine engine;
    engine::ui::Canvas* canvas = &engine::ui::CreateCanvas();
    std::vector<std::string> errors, debug;

  private:
    engine::Log::Sink previous_;
};

TEST_F(ContainerFixRatioSceneTest, FitsAtCreationAndRefitsOnEveryOrientationChange) {
    DeviceManager& device = engine::GameObject::Create("Device").AddComponent<DeviceManager>();
    engine::ui::RectTransform& bar = TopBar(Change::Both);
    EXPECT_NEAR(bar.anchorMin().y, 0.7625f, 1e-5f);
    EXPECT_NEAR(bar.anchorMax().y, 0.9625f, 1e-5f);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "Holi Portrait"), debug.end());

    // Recomputed from the edges recorded at creation, so a repeat changes nothing.
    device.OnOrientationChange.Invoke(ScreenOrientation::Portrait);
    EXPECT_NEAR(bar.anchorMin().y, 0.7625f, 1e-5f);
    // One line from the fit at creation and one from the event.
    EXPECT_EQ(Holis(), 2);

    bar.gameObject().SetActive(false);  // no longer listening
    device.OnOrientationChange.Invoke(ScreenOrientation::Portrait);
    EXPECT_EQ(Holis(), 2);
    EXPECT_TRUE(errors.empty());
}

// The fit is for the screen as it is now, from the anchors as made: a resize refits, a bar shown
// again after one fits anew, and where no rule applies the anchors are as made.
TEST_F(ContainerFixRatioSceneTest, RefitsForEachSizeFromTheAnchorsAsMade) {
    DeviceManager& device = engine::GameObject::Create("Device").AddComponent<DeviceManager>();
    engine::ui::RectTransform& bar = TopBar(Change::OnlyNearNotch);
    EXPECT_NEAR(bar.anchorMax().y, 2310.0f / 2400, 1e-5f);
    // Swaps the screen as a device would. The insets are cleared first so that the old ones never
    // meet the new size, and CheckForChange is called directly because no frame runs in this test.
    auto resize = [&](int w, int h) {
        engine::Engine::current().service<engine::Screen>().SetSafeAreaInsets(0, 0, 0, 0);
        engine::Engine::current().service<engine::Screen>().SetSize(w, h);
        engine::Engine::current().service<engine::Screen>().SetSafeAreaInsets(90, 60, 0, 0);
        device.CheckForChange();
    };
    resize(1080, 1800);
    // 1800 - 90 = 1710, which is 0.95. Starting from the already fitted 0.9625 would land lower,
    // so this shows that the fit begins again from the anchor at 1.
    EXPECT_NEAR(bar.anchorMax().y, 1710.0f / 1800, 1e-5f);
    EXPECT_NEAR(bar.anchorMin().y, 0.8f, 1e-5f);
    bar.gameObject().SetActive(false);
    resize(1200, 2000);
    EXPECT_NEAR(bar.anchorMax().y, 1710.0f / 1800, 1e-5f);  // hidden: not listening
    bar.gameObject().SetActive(true);
    // Showing the bar is enough to refit it, with no event in between: 2000 - 90 = 1910.
    EXPECT_NEAR(bar.anchorMax().y, 1910.0f / 2000, 1e-5f);
    resize(2400, 1080);  // landscape: a top bar has no rule there
    EXPECT_EQ(bar.anchorMax().y, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ContainerFixRatioSceneTest, WithoutADeviceManagerTheErrorIsLogged) {
    // The instance is static and not tied to this fixture, so it is cleared to make sure the
    // fitter finds no manager.
    DeviceManager::instance = nullptr;
    engine::ui::RectTransform& bar = TopBar(Change::Both);
    EXPECT_EQ(bar.anchorMax().y, 1);
    // Stops the test here if nothing was logged, since the next line reads the first entry.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("FIX RATIO"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace game
