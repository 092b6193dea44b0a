// Tests: game/util/haptics_helper.cpp
#include "game/util/haptics_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/haptics.h"
#include "engine/platform/key_value_store.h"
#include "support/temp_dir.h"

namespace game {
namespace {

// Checks that the on/off value stored under "haptics" decides whether a pattern reaches the
// platform or is only logged as skipped. The fixture opens a key-value store in a temporary
// directory and collects the matching log lines, so a test can compare the platform's list of
// played patterns with what was logged. The store has to be open before the switch is read or
// written, which is why the constructor does it.
class HapticsSwitchTest : public ::testing::Test {
  protected:
    HapticsSwitchTest() {
        engine::Engine::current().service<engine::OpenStore>().Open(dir.path());
        engine::Log::SetVerbose(true);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) {
            // Lines from other parts of the engine are dropped, since the tests compare the whole
            // vector.
            if (m.starts_with("haptics: ")) logged.emplace_back(m);
        });
    }
    ~HapticsSwitchTest() override {
        // The sink captures this, so it is removed here, before the members it writes to are
        // destroyed.
        engine::Log::SetSink({});
        engine::Log::SetVerbose(false);
    }
    static void PlayAll() {
        HapticsHelper::Win();
        HapticsHelper::Die();
        HapticsHelper::SoftImpact();
        HapticsHelper::RigidImpact();
    }

    // Declared before the engine and so destroyed after it: the directory outlives the engine
    // whose store is open in it.
    TempDir dir;
    engine::Engine engine;
    std::vector<std::string> logged;
};

TEST_F(HapticsSwitchTest, OnByDefaultEveryPatternReachesThePlatform) {
    EXPECT_TRUE(HapticsHelper::IsHapticsOn());
    PlayAll();
    using P = engine::HapticPattern;
    EXPECT_EQ(engine::Engine::current().service<engine::Haptics>().played(),
              (std::vector<P>{P::Success, P::Failure, P::SoftImpact, P::RigidImpact}));
    EXPECT_EQ(logged, (std::vector<std::string>{"haptics: success", "haptics: failure",
                                                "haptics: soft impact", "haptics: rigid impact"}));
}

TEST_F(HapticsSwitchTest, SwitchedOffNoPatternReachesThePlatformAndEachIsLoggedAsSkipped) {
    HapticsHelper::SetHapticsOn(false);
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::Engine::current().service<engine::OpenStore>().store().GetInt("haptics", -1), 0);
    // Leaves only the lines of the PlayAll below to compare.
    logged.clear();
    PlayAll();
    EXPECT_TRUE(engine::Engine::current().service<engine::Haptics>().played().empty());
    EXPECT_EQ(logged, (std::vector<std::string>{"haptics: success skipped (switched off)",
                                                "haptics: failure skipped (switched off)",
                                                "haptics: soft impact skipped (switched off)",
                                                "haptics: rigid impact skipped (switched off)"}));
    HapticsHelper::SetHapticsOn(true);
    EXPECT_EQ(engine::Engine::current().service<engine::OpenStore>().store().GetInt("haptics", -1), 1);
    HapticsHelper::Win();
    // One and not five: the four skipped patterns are lost, not held back until the switch is on
    // again.
    EXPECT_EQ(engine::Engine::current().service<engine::Haptics>().played().size(), 1u);
}

TEST_F(HapticsSwitchTest, AStoredValueOtherThanZeroIsOn) {
    for (const auto& [stored, on] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {7, true}}) {
        // Written straight to the store, past SetHapticsOn, so a value cached by the helper would
        // fail here.
        engine::Engine::current().service<engine::OpenStore>().store().SetInt("haptics", stored);
        EXPECT_EQ(HapticsHelper::IsHapticsOn(), on) << stored;
    }
}

}  // namespace
}  // namespace game
