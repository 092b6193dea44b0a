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

struct State final : Service {
    std::filesystem::path file;
    bool failing = false;  // the last report could not be written
};

State& Current() {
    return Engine::current().service<State>();
}

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(now)),
                       ms);
}

void Report(std::string_view event, std::string_view label, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line;
    line["event"] = event;
    line["label"] = label;
    line["time"] = UtcNow();
    line["fields"] = std::move(fields);
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string& file = Analytics::path().string();
    const std::string failure = WriteAnalyticsLine(Analytics::path(), text);
    State& state = Current();
    if (!failure.empty()) {
        if (!state.failing)
            Log::Warning("analytics: cannot write {}: {}; reports are dropped until it works", file, failure);
        state.failing = true;
        return;
    }
    if (state.failing) Log::Info("analytics: writing to {} again", file);
    state.failing = false;
    Log::Debug("analytics: {} {}", event, label);
}

}  // namespace

void Analytics::Open(const std::filesystem::path& dataDir) {
    State& state = Current();
    state.file = dataDir / Analytics::kFileName;
    state.failing = false;
}

const std::filesystem::path& Analytics::path() {
    State& state = Current();
    if (state.file.empty()) state.file = KeyValueStore::DefaultDataDir() / Analytics::kFileName;
    return state.file;
}

void Analytics::LevelStarted(std::string_view label) {
    Report("level_started", label, nlohmann::ordered_json::object());
}

void Analytics::LevelFinished(bool won, float score, std::string_view label) {
    nlohmann::ordered_json fields;
    fields["won"] = won;
    fields["score"] = score;  // not a number is written as null: the line stays valid JSON
    Report("level_finished", label, std::move(fields));
}

}  // namespace engine
