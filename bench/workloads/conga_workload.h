#pragma once
// The reference workload "conga": a leader hopping forward, N followers replaying its path, one
// ray cast per body per step against the floor, and M trigger volumes counting enters; built and
// run through the engine's public API and its real frame loop, one physics step per frame.
// Shared by bench/conga (the figure) and the test that checks its counts.

#include <vector>

namespace workloads {

struct CongaSettings {
    int n = 100;         // followers (the leader comes on top)
    int m = 200;         // trigger volumes
    int frames = 600;    // frames, one physics step each
    bool stack = false;  // followers start piled on the start point instead of strung out
    bool render = false;
};

struct CongaResult {
    long enters = 0;
    long rayHits = 0;
    long steps = 0;
    std::vector<double> frameMs;  // wall time of each frame
};

// Builds the scene (not timed), then runs and times the frames.
CongaResult RunConga(const CongaSettings& settings);

}  // namespace workloads
