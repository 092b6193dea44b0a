// Tests: game/ui/device_presets.cpp
#include "game/ui/device_presets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"

namespace game {
namespace {

// Checks the device presets by the screen state they leave behind. Applied puts a preset on the
// current engine's Screen and reads the size and safe area back as one comparable value, so an
// Engine must exist before it is called. One test holds each preset to its own figures, another
// compares a preset applied after a different one with the same preset on a new engine, and the
// last covers looking up an unknown name.
struct ScreenState {
    int width, height;
    engine::Rect safeArea;
    bool operator==(const ScreenState&) const = default;
};

ScreenState Applied(const DevicePreset& preset) {
    preset.Apply();
    return {engine::Engine::current().service<engine::Screen>().width(),
            engine::Engine::current().service<engine::Screen>().height(),
            engine::Engine::current().service<engine::Screen>().safeArea()};
}

// Every preset is a portrait screen whose safe area is a non-empty part of it, found by its name.
TEST(DevicePresetsTest, EveryPresetIsAPortraitScreenWithItsSafeAreaInside) {
    engine::Engine engine;
    for (const DevicePreset& preset : DevicePresets()) {
        SCOPED_TRACE(std::string(preset.name));
        // Compares addresses, so the lookup must return the listed element itself, and two presets
        // sharing a name would fail.
        EXPECT_EQ(&FindDevicePreset(preset.name), &preset);
        const ScreenState s = Applied(preset);
        EXPECT_EQ(s.width, preset.width);
        EXPECT_EQ(s.height, preset.height);
        EXPECT_GT(s.height, s.width);
        EXPECT_GT(s.safeArea.width, 0);
        EXPECT_GT(s.safeArea.height, 0);
        EXPECT_GE(s.safeArea.x, 0);
        EXPECT_GE(s.safeArea.y, 0);
        EXPECT_LE(s.safeArea.x + s.safeArea.width, s.width);
        EXPECT_LE(s.safeArea.y + s.safeArea.height, s.height);
        const bool inset = preset.insetTop + preset.insetBottom + preset.insetLeft + preset.insetRight > 0;
        // Checks both directions: with insets the safe area must differ from the full screen, and
        // without them it must equal it.
        EXPECT_EQ(s.safeArea != (engine::Rect{0, 0, float(s.width), float(s.height)}), inset);
    }
}

// Switching devices in one run (--device, then another) keeps nothing of the one before: no
// notch of a phone survives on a tablet.
TEST(DevicePresetsTest, APresetAppliedAfterAnotherLooksAsOnAFreshScreen) {
    for (const DevicePreset& before : DevicePresets()) {
        // Covers each ordered pair, a preset following itself included.
        for (const DevicePreset& preset : DevicePresets()) {
            SCOPED_TRACE(std::string(before.name) + " then " + std::string(preset.name));
            ScreenState fresh{}, after{};
            {
                // The inner scope ends this engine before the second one is made, so the two
                // results share no screen.
                engine::Engine engine;
                fresh = Applied(preset);
            }
            engine::Engine engine;
            Applied(before);
            after = Applied(preset);
            EXPECT_EQ(after, fresh);
        }
    }
}

TEST(DevicePresetsTest, UnknownNameListsEveryKnownDevice) {
    try {
        FindDevicePreset("phone-huge");
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("\"phone-huge\""), std::string::npos) << message;
        // The message has to list all the names, so whoever mistyped one can pick the right one
        // from it.
        for (const DevicePreset& preset : DevicePresets())
            EXPECT_NE(message.find(preset.name), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace game
