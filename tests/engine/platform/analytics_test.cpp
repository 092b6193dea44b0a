// Tests: engine/platform/analytics.cpp
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// Drives the Analytics service of the current Engine and reads back the analytics.jsonl it writes,
// one JSON object per line. The tests check the order and values of a report's fields, and that
// failing writes end in one warning instead of an exception. ReadLines uses a parser that throws,
// so a torn or malformed line fails the test, and it parses into ordered_json because plain json
// sorts its keys and would hide the order in the file.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

TEST(Analytics, EachReportIsOneJsonLineInFieldOrder) {
    Engine engine;
    game::TempDir dir;
    Engine::current().service<Analytics>().Open(dir.path() / "data");  // made when first written
    Engine::current().service<Analytics>().LevelStarted("Level3");
    Engine::current().service<Analytics>().LevelFinished(true, 12.5f, "Level3");
    // The newline in the label has to be escaped in the file, or getline would cut this report in
    // two and parsing would throw.
    Engine::current().service<Analytics>().LevelFinished(false, std::nanf(""), "Level \"4\"\n");
    const auto lines = ReadLines(dir.path() / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : lines[1].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"event", "label", "time", "fields"}));
    EXPECT_EQ(lines[0]["event"], "level_started");
    EXPECT_EQ(lines[0]["fields"], nlohmann::ordered_json::object());
    EXPECT_EQ(lines[1]["event"], "level_finished");
    EXPECT_EQ(lines[1]["label"], "Level3");
    EXPECT_EQ(lines[1]["fields"]["won"], true);
    EXPECT_EQ(lines[1]["fields"]["score"], 12.5);
    EXPECT_EQ(lines[2]["label"], "Level \"4\"\n");
    EXPECT_TRUE(lines[2]["fields"]["score"].is_null());  // not a number, yet still a valid line
    const std::string time = lines[0]["time"];
    EXPECT_EQ(time.size(), 24u);  // 2026-01-31T12:34:56.789Z
    EXPECT_EQ(time.back(), 'Z');
}

TEST(Analytics, AFailingWriteWarnsOnceAndNeverThrows) {
    Engine engine;
    game::TempDir dir;
    const auto blocked = dir.path() / "blocked";
    std::ofstream(blocked) << "a file where the data directory should be";
    std::vector<std::string> warnings, infos;
    auto previous = Log::SetSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning) warnings.emplace_back(message);
        if (level == LogLevel::Info) infos.emplace_back(message);
    });
    Engine::current().service<Analytics>().Open(blocked);
    EXPECT_NO_THROW(Engine::current().service<Analytics>().LevelStarted("Level1"));
    EXPECT_NO_THROW(Engine::current().service<Analytics>().LevelFinished(true, 3, "Level1"));
    EXPECT_EQ(warnings.size(), 1u);
    std::filesystem::remove(blocked);  // the directory can be made now: reports get through again
    Engine::current().service<Analytics>().LevelStarted("Level2");
    // The sink refers to the local vectors, so the old one goes back before they are destroyed.
    Log::SetSink(previous);
    EXPECT_EQ(infos.size(), 1u);
    // Only the Level2 report is in the file: the two that failed are dropped, not kept for a later
    // write.
    ASSERT_EQ(ReadLines(blocked / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(ReadLines(blocked / "analytics.jsonl")[0]["label"], "Level2");
}

}  // namespace
}  // namespace engine
