// Tests: engine/platform/haptics.cpp
#include "engine/platform/haptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Plays a list of patterns on the Haptics service and checks its two traces: the list from played
// and the Debug lines in the log. SoftImpact is played twice and expected twice, so neither trace
// may merge repeats. ClearPlayed then has to empty the record.
TEST(Haptics, RecordsAndLogsEveryPatternInOrder) {
    Engine engine;
    std::vector<std::string> lines;
    // Verbose and the sink are set through static calls, not on this Engine, so both are put back
    // below for the tests that follow.
    Log::SetVerbose(true);
    auto previous = Log::SetSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Debug) lines.emplace_back(message);
    });
    for (HapticPattern p : {HapticPattern::Success, HapticPattern::SoftImpact, HapticPattern::RigidImpact,
                            HapticPattern::Failure, HapticPattern::SoftImpact})
        Engine::current().service<Haptics>().Play(p);  // no SDL here: recorded and logged, nothing to rumble
    Log::SetSink(previous);
    Log::SetVerbose(false);
    EXPECT_EQ(Engine::current().service<Haptics>().played(),
              (std::vector<HapticPattern>{HapticPattern::Success, HapticPattern::SoftImpact,
                                          HapticPattern::RigidImpact, HapticPattern::Failure,
                                          HapticPattern::SoftImpact}));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"haptics: success", "haptics: soft impact", "haptics: rigid impact",
                                        "haptics: failure", "haptics: soft impact"}));
    Engine::current().service<Haptics>().ClearPlayed();
    EXPECT_TRUE(Engine::current().service<Haptics>().played().empty());
}

}  // namespace
}  // namespace engine
