#pragma once
// The two reports a level makes, appended as one JSON object per line to analytics.jsonl in the
// data directory, in this field order: {"event", "label", "time" (UTC, ISO 8601), "fields"}. Each
// report is written and flushed on its own.
//
// Analytics never stops the game: a report that cannot be written is dropped with one warning;
// later reports keep trying, silently, and the first to succeed again says so at info level, so
// an outage shows in the log as one warning and one recovery line.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

class Analytics final : public Service {
  public:
    // Reports go to dataDir/analytics.jsonl from now on. Without a call, the first report opens
    // the default data directory (see KeyValueStore::DefaultDataDir).
    void Open(const std::filesystem::path& dataDir);
    static constexpr const char* kFileName = "analytics.jsonl";
    const std::filesystem::path& path();

    void LevelStarted(std::string_view label);
    void LevelFinished(bool won, float score, std::string_view label);

  private:
    // Appends one report's line, keeping the outage's one warning and one recovery line.
    void Write(std::string_view event, std::string_view label, const std::string& line);

    std::filesystem::path file_;
    bool failing_ = false;  // the last report could not be written
};

}  // namespace engine
