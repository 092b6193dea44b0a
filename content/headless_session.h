#pragma once
// The game played without a window: the "1-Game" scene on a fixed frame time, one result per
// level as the director ends it. What presses the buttons and the runner's hold is up to the
// caller's per-frame step (the bot, or a test's script).

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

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

class HeadlessSession {
  public:
    // Registers the game's content and loads "1-Game" into `engine`.
    explicit HeadlessSession(engine::Engine& engine);

    // Runs frames of `dt` until `levels` levels have ended (or maxFrames passed), calling
    // `perFrame` before each frame and `onLevel` as each level ends.
    std::vector<LevelResult> Play(int levels, float dt, const std::function<void()>& perFrame,
                                  const std::function<void(const LevelResult&)>& onLevel = {},
                                  long maxFrames = 2'000'000);

  private:
    engine::Engine& engine_;
};

}  // namespace content
