#pragma once
// The soak: level after level of the real game scene, headless on a fixed frame time, through
// the same session and level tracking as `./play --headless --autoplay --levels N`, with a sample
// of what the process holds after each level. Shared by bench/soak (the figures) and the soak test.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/headless_session.h"

namespace workloads {

struct SoakSample {
    int index = 0;  // 1 for the first level played
    content::LevelResult level;
    size_t liveObjects = 0;    // engine objects alive when the level ended
    size_t courseObjects = 0;  // of those, the ones in the courses the level slots keep built
    size_t residentBytes = 0;  // the process's resident set then
    int warnings = 0;          // warning and error lines logged so far
};

struct SoakSettings {
    int levels = 100;
    std::filesystem::path dataDir;  // where the profile and analytics go; must exist or be creatable
    float dt = 1.0f / 60.0f;
    std::function<void(const SoakSample&)> onLevel;
};

struct SoakResult {
    std::vector<SoakSample> samples;  // one per level, in order
    std::vector<std::string> logged;  // the first warning and error lines, for the report
    double seconds = 0;               // wall time of the levels
};

SoakResult RunSoak(const SoakSettings& settings);

// The current resident set, from /proc/self/statm (0 where that cannot be read).
size_t ResidentBytes();

}  // namespace workloads
