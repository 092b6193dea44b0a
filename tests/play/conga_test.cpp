// Tests: bench/workloads/conga_workload.cpp, engine/physics/physics_world.cpp, engine/physics/bullet/role_broadphase.cpp
#include <gtest/gtest.h>

#include "bench/workloads/conga_workload.h"

namespace {

// Runs the conga workload for 600 frames at two sizes, with and without the stack flag, and
// requires its counts to match the reference values exactly.
struct Check {
    int n;
    bool stack;
    long enters;
    long rayHits;
};

class CongaCounts : public ::testing::TestWithParam<Check> {};

// The published check values: a different count means a different workload.
TEST_P(CongaCounts, MatchTheReference) {
    const Check c = GetParam();
    const auto r = workloads::RunConga({.n = c.n, .m = 200, .frames = 600, .stack = c.stack});
    EXPECT_EQ(r.steps, 600);
    EXPECT_EQ(r.enters, c.enters);
    EXPECT_EQ(r.rayHits, c.rayHits);
}

// At each size the flag changes the ray hits but not the enters: 6600 against 6348 for 10, with
// 352 enters both times.
INSTANTIATE_TEST_SUITE_P(Reference, CongaCounts,
                         ::testing::Values(Check{10, true, 352, 6600}, Check{10, false, 352, 6348},
                                           Check{100, true, 1717, 60600}, Check{100, false, 1717, 31098}));

}  // namespace
