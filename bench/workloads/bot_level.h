#pragma once
// The real game scene played by the bot on a fixed frame time and seed, over a profile and reports
// in a directory of its own: the level the benchmarks measure.

#include <optional>

#include "content/bot.h"
#include "content/headless_session.h"
#include "engine/core/engine.h"
#include "tests/support/temp_dir.h"

namespace workloads {

class BotLevel {
  public:
    static constexpr float kDt = 1.0f / 60;

    BotLevel();
    ~BotLevel();
    BotLevel(const BotLevel&) = delete;
    BotLevel& operator=(const BotLevel&) = delete;

    // One frame after the bot's step.
    void Frame();
    // Plays on to the middle of the course, fills the line to `followers` and runs the frame in
    // which they wake; false when the bot has not reached the course after a minute.
    bool MidCourse(int followers);

    game::TempDir dir;
    std::optional<engine::Engine> engine;
    std::optional<content::HeadlessSession> session;
    content::Bot bot;
};

}  // namespace workloads
