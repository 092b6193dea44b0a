#include "game/ui/device_presets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game {
namespace {

TEST(DevicePresetsTest, NotchedPhoneReportsItsSafeAreaFromTheBottomLeft) {
    const DevicePreset& phone = FindDevicePreset("phone-notch");
    EXPECT_EQ(phone.width, 1080);
    EXPECT_EQ(phone.height, 2400);
    EXPECT_EQ(phone.safeArea(), (SafeRect{0, 60, 1080, 2250}));
    EXPECT_EQ(FindDevicePreset("tablet").safeArea(), (SafeRect{0, 0, 1536, 2048}));
    EXPECT_EQ(SafeRectOf(1000, 2000, {.top = 10, .bottom = 20, .left = 30, .right = 40}),
              (SafeRect{30, 20, 930, 1970}));
}

TEST(DevicePresetsTest, UnknownNameListsEveryKnownDevice) {
    try {
        FindDevicePreset("phone-huge");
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
