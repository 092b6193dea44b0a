#include "engine/platform/analytics.h"

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {

namespace {
std::unique_ptr<std::ofstream>& File() {
    static std::unique_ptr<std::ofstream> file;
    return file;
}

void Write(nlohmann::ordered_json event) {
    event["time"] = Engine::exists() ? Time::unscaledTimeAsDouble() : 0.0;
    const std::string line = event.dump();
    Log::Debug("analytics: {}", line);
    if (auto& f = File()) {
        *f << line << '\n';
        f->flush();
    }
}
}  // namespace

void Analytics::Open(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto file = std::make_unique<std::ofstream>(dir / "analytics.jsonl", std::ios::app);
    if (!*file) throw std::runtime_error(fmt::format("cannot open {}", (dir / "analytics.jsonl").string()));
    File() = std::move(file);
}

void Analytics::Close() {
    File().reset();
}

void Analytics::LevelStarted(std::string_view label) {
    Write({{"event", "level_started"}, {"label", label}});
}

void Analytics::LevelFinished(bool won, float score, std::string_view label) {
    Write({{"event", "level_finished"}, {"label", label}, {"won", won}, {"score", score}});
}

}  // namespace engine
