#pragma once
// The two reports a level makes, appended as one JSON object per line to analytics.jsonl in the
// data directory, in this field order: {"event", "label", "time" (UTC, ISO 8601), "fields"}. Each
// report is written and flushed on its own.
//
// Analytics never stops the game: a report that cannot be written is dropped with one warning;
// later reports keep trying, silently, and the first to succeed again says so at info level, so
// an outage shows in the log as one warning and one recovery line.

#include <filesystem>
#include <string_view>

namespace engine {

class Analytics {
  public:
    // Reports of the current Engine go to dataDir/analytics.jsonl from now on. Without a call, the
    // first report opens the default data directory (see KeyValueStore::DefaultDataDir).
    static void Open(const std::filesystem::path& dataDir);
    static constexpr const char* kFileName = "analytics.jsonl";
    static const std::filesystem::path& path();

    static void LevelStarted(std::string_view label);
    static void LevelFinished(bool won, float score, std::string_view label);
};

}  // namespace engine
