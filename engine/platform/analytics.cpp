/*
 * Turns the start and the end of a level into JSON text and hands it to WriteAnalyticsLine. Each
 * report method has Line build the whole text first, so Write deals with delivery alone. Two
 * things last between reports: the target path, settled by Open or by the first use of path(), and
 * failing_, which decides what Write logs.
 */
#include "engine/platform/analytics.h"

#include <chrono>
#include <string>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/key_value_store.h"

namespace engine {

namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // The fraction is added by hand because time_t holds whole seconds; the padding writes 7 ms as
    // .007, not .7.
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(now)),
                       ms);
}

std::string Line(std::string_view event, std::string_view label, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line;
    line["event"] = event;
    line["label"] = label;
    line["time"] = UtcNow();
    line["fields"] = std::move(fields);
    // The replace handler puts U+FFFD in place of invalid UTF-8 in a label, where the default one
    // would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

void Analytics::Write(std::string_view event, std::string_view label, const std::string& line) {
    const std::string& file = path().string();
    const std::string failure = WriteAnalyticsLine(path(), line);
    if (!failure.empty()) {
        if (!failing_)
            Log::Warning("analytics: cannot write {}: {}; reports are dropped until it works", file, failure);
        failing_ = true;
        return;
    }
    if (failing_) Log::Info("analytics: writing to {} again", file);
    failing_ = false;
    Log::Debug("analytics: {} {}", event, label);
}

void Analytics::Open(const std::filesystem::path& dataDir) {
    file_ = dataDir / kFileName;
    // A new place starts afresh, so its first failure is warned about even if the old place was
    // failing.
    failing_ = false;
}

const std::filesystem::path& Analytics::path() {
    if (file_.empty()) file_ = KeyValueStore::DefaultDataDir() / kFileName;
    return file_;
}

void Analytics::LevelStarted(std::string_view label) {
    // An explicit empty object, since a default-constructed value would be written as null.
    Write("level_started", label, Line("level_started", label, nlohmann::ordered_json::object()));
}

void Analytics::LevelFinished(bool won, float score, std::string_view label) {
    nlohmann::ordered_json fields;
    fields["won"] = won;
    fields["score"] = score;  // not a number is written as null: the line stays valid JSON
    Write("level_finished", label, Line("level_finished", label, std::move(fields)));
}

}  // namespace engine
