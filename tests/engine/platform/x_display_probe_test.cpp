// Tests: engine/platform/desktop/x_display_probe.cpp
#include "engine/platform/desktop/x_display_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/silent_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Asks the probe about displays that stay silent, answer, or cannot be reached, and expects a
// reason only for the silent one. Two local fake servers supply the display names, and the silent
// one is also reached with a screen number and through the "unix" prefix. Names that are malformed
// or lead nowhere yield no reason, since no server took a connection there.
TEST(XDisplayProbe, OnlyAServerThatTakesTheConnectionAndStaysSilentIsReported) {
    game::testing::FakeXServer silent, answering(true);
    struct Case {
        std::string label, display;
        std::string reason;  // empty: nothing to report
    };
    const Case cases[] = {
        {"silent", silent.display(),
         "the X display '" + silent.display() + "' took the connection and did not answer in 0.2 s"},
        {"silent, with a screen", silent.display() + ".0", "took the connection and did not answer"},
        {"silent, by its unix name", "unix" + silent.display(), "took the connection and did not answer"},
        {"answering", answering.display(), ""},
        {"nothing there", ":9999", ""},
        {"not a display", "nonsense", ""},
        {"no number", ":x", ""},
        {"a launcher's socket", "/tmp/launch:0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<std::string> reason = XDisplayUnanswered(c.display, 200ms);
        if (c.reason.empty()) {
            // The streamed text is evaluated only when the check fails, which is when there is a
            // reason to print.
            EXPECT_FALSE(reason) << *reason;
        } else {
            // Stops the test when there is no reason, because the next line reads through the
            // optional.
            ASSERT_TRUE(reason);
            EXPECT_NE(reason->find(c.reason), std::string::npos) << *reason;
        }
    }
}

}  // namespace
}  // namespace engine
