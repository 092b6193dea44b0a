#pragma once
// The publisher's analytics reports, written as one JSON object per line to analytics.jsonl in
// the data directory: {"event":"level_started","label":...,"time":...} and
// {"event":"level_finished","label":...,"time":...,"won":...,"score":...}. Without an open file
// the reports only go to the debug log.

#include <filesystem>
#include <string_view>

namespace engine {

class Analytics {
  public:
    // Appends to <dir>/analytics.jsonl from now on; throws std::runtime_error if it cannot.
    static void Open(const std::filesystem::path& dir);
    static void Close();
    static void LevelStarted(std::string_view label);
    static void LevelFinished(bool won, float score, std::string_view label);
};

}  // namespace engine
