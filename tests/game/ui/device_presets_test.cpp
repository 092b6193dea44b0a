/*
 * Checks device presets looked up by name: applying one writes its size and safe area into the
 * engine's screen, and a failed lookup explains itself. The presets are applied in turn to one
 * engine, so each must overwrite whatever the one before it left.
 */
#include "game/ui/device_presets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"

namespace game {
namespace {

TEST(DevicePresetsTest, ApplyingAPresetSetsTheScreenAndItsSafeArea) {
    engine::Engine engine;
    FindDevicePreset("phone-notch").Apply();
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 2400);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 60, 1080, 2250}));
    FindDevicePreset("tablet").Apply();  // no notch: the earlier insets are gone
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 1536, 2048}));
    FindDevicePreset("phone-tall").Apply();
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 102, 1170, 2289}));
}

TEST(DevicePresetsTest, UnknownNameListsEveryKnownDevice) {
    try {
        FindDevicePreset("phone-huge");
        // FAIL() returns from the test at once, so a lookup that does not throw cannot pass
        // unnoticed.
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("\"phone-huge\""), std::string::npos) << message;
        for (const DevicePreset& preset : DevicePresets())
            EXPECT_NE(message.find(preset.name), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace game
