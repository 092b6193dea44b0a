// Tests: game/ui/device_manager.cpp
#include "game/ui/device_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/event_pump.h"

namespace game {
namespace {

using engine::Screen;
using engine::ScreenOrientation;
using engine::Vec2;

// Checks how DeviceManager measures the screen, keeps a single instance and reports changes. The
// fixture sets the size and insets of the Screen service and puts them back afterwards. A bare
// manager is measured by calling CalculateResolution, whereas Make adds one to the scene, where
// creation does the measuring. The event tests also create an EventPump and run frames of a chosen
// length, so that a changed screen arrives as an event. The engine sits in an optional so that it
// can be replaced between the cases of one test.
class DeviceManagerTest : public ::testing::Test {
  protected:
    // Runs before the engine member is destroyed, so the Screen service can still be reached.
    ~DeviceManagerTest() override {
        Screen& screen = engine::Engine::current().service<Screen>();
        screen.SetSafeAreaInsets(0, 0, 0, 0);
        screen.SetSize(540, 960);
    }
    // Clears the old insets before resizing, so that they are never combined with the new size.
    static void SetScreen(int w, int h, float top = 0, float bottom = 0) {
        Screen& screen = engine::Engine::current().service<Screen>();
        screen.SetSafeAreaInsets(0, 0, 0, 0);
        screen.SetSize(w, h);
        screen.SetSafeAreaInsets(top, bottom, 0, 0);
    }
    DeviceManager& Make(const char* name = "Device") {
        return engine::GameObject::Create(name).AddComponent<DeviceManager>();
    }
    std::optional<engine::Engine> engine{std::in_place};
};

struct Shape {
    int width, height;
    bool normal, ipad;
    Vec2 reference;
};

TEST_F(DeviceManagerTest, ClassifiesTheShapeAndScalesToTheReference) {
    // The ratio is height over width. Tablet-like shapes are scaled to 1920 tall: 1536 x 2048
    // times 0.9375 gives 1440 x 1920. The others are scaled to 1080 wide: 1000 x 1800 times 1.08
    // gives 1080 x 1944.
    const Shape shapes[] = {
        {1080, 1920, true, false, {1080, 1920}},   // 1.777...
        {1536, 2048, true, true, {1440, 1920}},    // tablet: 1920 tall
        {1080, 2400, false, false, {1080, 2400}},  // 2.22
        {1000, 1500, true, true, {1280, 1920}},    // exactly 1.5 is tablet-like
        {1000, 1800, false, false, {1080, 1944}},  // exactly 1.8 is not normal
    };
    for (const Shape& s : shapes) {
        SetScreen(s.width, s.height);
        DeviceManager manager;  // measured on its own, outside any scene
        manager.CalculateResolution();
        EXPECT_EQ(manager.isNormalRatio, s.normal) << s.width << "x" << s.height;
        EXPECT_EQ(manager.isIpad, s.ipad) << s.width << "x" << s.height;
        EXPECT_EQ(manager.currentResolution, s.reference) << s.width << "x" << s.height;
    }
}

TEST_F(DeviceManagerTest, MeasuresTheNotchesAndLogsTheLine) {
    std::vector<std::string> lines;
    engine::Log::SetVerbose(true);
    const auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    SetScreen(1080, 2400, 90, 60);
    DeviceManager& manager = Make();
    // Restored before the checks, because the sink refers to the local vector and only the line
    // from creation is wanted.
    engine::Log::SetSink(previous);
    engine::Log::SetVerbose(false);
    EXPECT_EQ(manager.notchTop, 90);
    EXPECT_EQ(manager.notchBottom, 60);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "Is Ipad: False Screen Height: 2400 Screen width: 1080 Scale Factor: 2400 Current Res: "
              "(1080.00, 2400.00)");

    SetScreen(1080, 2400);
    // A new manager on a screen without insets, so the zeros are measured and not left over from
    // the one above.
    DeviceManager whole;
    whole.CalculateResolution();
    EXPECT_EQ(whole.notchTop, 0);
    EXPECT_EQ(whole.notchBottom, 0);
}

TEST_F(DeviceManagerTest, FirstIsTheInstanceAndCreationTakesThePixelSize) {
    SetScreen(1536, 2048);
    DeviceManager& first = Make("First");
    // Made on the same screen, yet it must neither take over the instance nor measure anything.
    DeviceManager& second = Make("Second");
    EXPECT_EQ(DeviceManager::instance.get(), &first);
    EXPECT_EQ(first.currentResolution, Vec2(1536, 2048));  // the reference (1440, 1920) is replaced
    EXPECT_EQ(first.currentOrientation, ScreenOrientation::Portrait);
    EXPECT_EQ(second.currentResolution, Vec2(0));  // inert
}

// The frame length in seconds and the frames on which a check is expected.
struct Throttle {
    float dt;
    std::vector<int> checkedFrames;
};

TEST_F(DeviceManagerTest, ChecksAtMostOncePerDelayAndRestartsTheTimerFromZero) {
    // Take a delay of 0.5. Steps of 0.2 pass it on every third frame, at 0.6, and steps of 0.4 on
    // every second, at 0.8. If the spare 0.3 were carried over, the second row would check again
    // on frame 3 and not on frame 4.
    const Throttle cases[] = {{0.2f, {3, 6, 9}}, {0.4f, {2, 4, 6, 8}}};
    for (const Throttle& c : cases) {
        // Each case gets a new engine, so no manager, subscriber or timer is left from the one
        // before.
        engine.reset();
        engine.emplace();
        SetScreen(1080, 1920);
        engine::GameObject::Create("Pump").AddComponent<EventPump>();
        DeviceManager& manager = Make();
        std::vector<int> fired;
        int frame = 0;
        // The frame counter is captured by reference, so what is stored is the frame on which the
        // event fired.
        manager.OnResolutionChange.Subscribe([&](Vec2) { fired.push_back(frame); });
        int orientationChanges = 0;
        manager.OnOrientationChange.Subscribe([&](ScreenOrientation) { ++orientationChanges; });
        for (frame = 1; frame <= 9; ++frame) {
            // Widths run from 1001 to 1009, so every check finds a new size and the frames that
            // fired are exactly those that checked. All of them are portrait, hence no orientation
            // events.
            SetScreen(1000 + frame, 1920);  // a new size before every frame
            engine->RunFrame(c.dt);
        }
        EXPECT_EQ(fired, c.checkedFrames) << "dt " << c.dt;
        EXPECT_EQ(orientationChanges, 0);
    }
}

TEST_F(DeviceManagerTest, TurningTheScreenFiresTheOrientationChange) {
    SetScreen(1080, 1920);
    engine::GameObject::Create("Pump").AddComponent<EventPump>();
    DeviceManager& manager = Make();
    std::vector<ScreenOrientation> seen;
    manager.OnOrientationChange.Subscribe([&](ScreenOrientation o) { seen.push_back(o); });
    SetScreen(1920, 1080);
    // Three frames of 0.2 seconds are just enough for one check, as in the first throttle case.
    engine->RunFrames(3, 0.2f);
    EXPECT_EQ(seen, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft}));
    EXPECT_EQ(manager.currentResolution, Vec2(1920, 1080));
}

}  // namespace
}  // namespace game
