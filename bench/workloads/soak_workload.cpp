/*
 * Plays a run of levels headless with the bot and takes a sample as each one ends. RunSoak points
 * the log at a sink of its own, opens the store and analytics on the data directory, then lets the
 * session drive the bot; the level callback fills each sample from the live object count, the
 * course walk and the process's memory. The engine sits in an inner scope, so its teardown still
 * logs into the sink.
 */
#include "bench/workloads/soak_workload.h"

#include <unistd.h>

#include <chrono>
#include <fstream>

#include "content/bot.h"
#include "content/headless_session.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/level/level_manager.h"
#include "game/runner/player_manager.h"

namespace workloads {

namespace {

// Each slot keeps the course of the last level played in it, and courses differ in size.
size_t ObjectsIn(const engine::GameObject& root) {
    // Counts the object, its components and, by recursion, its whole subtree: two components and
    // one child with a single component give 3 + 2 = 5.
    size_t n = 1 + root.components().size();
    for (int i = 0; i < root.transform().childCount(); ++i)
        n += ObjectsIn(root.transform().GetChild(i).gameObject());
    return n;
}

size_t CourseObjects() {
    size_t n = 0;
    if (game::GameDirector* director = game::GameDirector::instance.get())
        for (const auto& slot : director->listLevels)
            if (slot)
                for (const auto& piece : slot->levelPieces)
                    if (piece) n += ObjectsIn(piece->gameObject());
    return n;
}

constexpr size_t kKeptLines = 10;
// A level takes under 3,000 frames at 60 per second; five minutes is far beyond any of them.
constexpr long kFramesPerLevelAtMost = 60L * 300;

}  // namespace

// The second field of statm is resident pages, so it is scaled by the page size: 1,000 pages of
// 4,096 bytes are 4,096,000.
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

SoakResult RunSoak(const SoakSettings& settings) {
    SoakResult result;
    // The sink writes to the local result by reference, so the previous one must be back in place
    // before this function returns.
    const engine::Log::Sink previous =
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning && result.logged.size() < kKeptLines)
                result.logged.emplace_back(line);
        });
    // Baseline for the samples: with 5 warnings before the run and 7 now, a sample reports 2.
    const int warningsBefore = engine::Log::warningCount();
    {
        engine::Engine engine;
        engine::Engine::current().service<engine::OpenStore>().Open(settings.dataDir);
        engine::Engine::current().service<engine::Analytics>().Open(settings.dataDir);
        content::HeadlessSession session(engine);
        const auto start = std::chrono::steady_clock::now();
        // The same player as --autoplay: it acts through touches only.
        content::Bot bot;
        session.Play(
            settings.levels, settings.dt, [&] { bot.Step(); },
            [&](const content::LevelResult& level) {
                SoakSample s;
                s.index = static_cast<int>(result.samples.size()) + 1;
                s.level = level;
                s.liveObjects = engine::Object::liveCount();
                s.courseObjects = CourseObjects();
                s.residentBytes = ResidentBytes();
                s.warnings = engine::Log::warningCount() - warningsBefore;
                result.samples.push_back(s);
                if (settings.onLevel) settings.onLevel(s);
            },
            kFramesPerLevelAtMost * settings.levels);
        // Read before the engine is torn down, so setup and teardown stay out, but sampling and
        // onLevel are included.
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    engine::Log::SetSink(previous);
    return result;
}

}  // namespace workloads
