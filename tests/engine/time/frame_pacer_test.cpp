// Tests: engine/time/frame_pacer.cpp
#include "engine/time/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using std::chrono::milliseconds;

TEST(FramePacer, FramesKeepTheirPeriodAndALateOneStartsTheCountAgain) {
    FramePacer pacer(50);  // 20 ms
    const FramePacer::Clock::time_point t0{};
    auto at = [&](int ms) { return t0 + milliseconds(ms); };
    struct Step {
        int endsAt;  // ms
        int waits;   // ms
    };
    // Frames start at 20, 40, 60 whatever each took; the one that started at 60 ends at 85, past
    // the next start (80), so the next starts at once and the beat goes on from 85.
    const Step steps[] = {{0, 20}, {25, 15}, {48, 12}, {85, 0}, {90, 15}, {120, 5}};
    for (const Step& s : steps)
        EXPECT_EQ(pacer.Wait(at(s.endsAt)), milliseconds(s.waits)) << "frame ending at " << s.endsAt;
}

TEST(FramePacer, AnUnknownRateIsSixtyHertz) {
    EXPECT_EQ(FramePacer(0).period(), FramePacer(60).period());
    EXPECT_NEAR(std::chrono::duration<double>(FramePacer(0).period()).count(), 1.0 / 60, 1e-9);
}

}  // namespace
}  // namespace engine
