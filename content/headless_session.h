#pragma once
// Following the game level by level: a LevelTracker looks at the directors after every frame and
// reports each level as it ends; HeadlessSession plays the "1-Game" scene on a fixed frame time
// with it. What presses the buttons and the runner's hold is up to the caller's per-frame step
// (the bot, or a test's script).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

enum class PartOrder;  // content/game_content.h

struct LevelResult {
    int level = 0;  // the profile's level number it was played at
    int slot = 0;
    int coins = 0;
    int followers = 0;  // in the line when the runner reached the exit
    float multiplier = 1;
    int reward = 0;
    bool won = false;
    long frames = 0;
    // level=<n> slot=<i> coins=<c> followers=<f> multiplier=<m> reward=<r> result=<won|lost> frames=<k>
    std::string Line() const;
};

class LevelTracker {
  public:
    // Call after every frame; returns the level that ended in it, if one did.
    std::optional<LevelResult> AfterFrame();

  private:
    LevelResult current_;
    bool running_ = false;
    int followersAtExit_ = 0;
    bool reachedExit_ = false;
};

class HeadlessSession {
  public:
    // Registers the game's content and loads `scene` into `engine`. The renderer draws nothing
    // until it is given a surface (Renderer::SetSurface), for screenshots.
    explicit HeadlessSession(engine::Engine& engine, std::string_view scene = "1-Game");
    HeadlessSession(engine::Engine& engine, std::string_view scene, PartOrder order);

    // Runs frames of `dt` until `levels` levels have ended (or maxFrames passed), calling
    // `perFrame` before each frame and `onLevel` as each level ends.
    std::vector<LevelResult> Play(int levels, float dt, const std::function<void()>& perFrame,
                                  const std::function<void(const LevelResult&)>& onLevel = {},
                                  long maxFrames = 2'000'000);

  private:
    engine::Engine& engine_;
};

}  // namespace content
