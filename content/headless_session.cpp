/*
 * Plays the game frame by frame with drawing switched off and gives one record for each finished
 * level. HeadlessSession registers the content and loads a scene; Play then repeats the caller's
 * hook, one engine frame and one look by LevelTracker, which reads the directors and keeps its own
 * notes between frames.
 */
#include "content/headless_session.h"

#include <fmt/format.h>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/player_director.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"

namespace content {

std::string LevelResult::Line() const {
    return fmt::format(
        "level={} slot={} coins={} followers={} multiplier={:.1f} reward={} result={} frames={}", level, slot,
        coins, followers, multiplier, reward, won ? "won" : "lost", frames);
}

// Call it once after each frame, as it counts frames by its own calls. A level begins when
// levelEnded is first seen false and gives its result once, when it is seen true again.
std::optional<LevelResult> LevelTracker::AfterFrame() {
    game::GameDirector* director = game::GameDirector::instance.get();
    if (!director) return std::nullopt;
    if (!running_ && !director->levelEnded()) {
        running_ = true;
        current_ = {};
        current_.level = game::PlayerDirector::instance->level;
        current_.slot = director->idLevel();
        followersAtExit_ = 0;
        reachedExit_ = false;
    }
    if (!running_) return std::nullopt;
    ++current_.frames;
    // The line as it stood at the exit: counted until the end phase begins, not after it.
    reachedExit_ = reachedExit_ || game::GameManager::instance->gameState() == game::GameState::EndPhase;
    // With 12 followers on the last frame before the end phase and 3 at the finish, the result
    // says 12. A level lost before that phase keeps the count of its last frame.
    if (!reachedExit_) {
        if (auto* registry = game::SpawnedCharacters::Instance())
            followersAtExit_ = static_cast<int>(registry->spawnedCharacters.size());
    }
    if (!director->levelEnded()) return std::nullopt;
    running_ = false;
    current_.coins = director->amountCollectable;
    current_.followers = followersAtExit_;
    current_.won = director->levelWon();
    // A lost level has a multiplier of 1 and pays its bare coins: 30 coins give 30.
    current_.multiplier = current_.won ? director->playerManagerMe().endGameMultiplier : 1.0f;
    current_.reward =
        current_.won ? game::GameDirector::Reward(current_.multiplier, current_.coins) : current_.coins;
    return current_;
}

HeadlessSession::HeadlessSession(engine::Engine& engine, std::string_view scene)
    : HeadlessSession(engine, scene, PartOrder::AsWritten) {}

// Content comes first, since LoadScene needs the scene registered. Registration goes to the
// current engine while Play runs engine_, so both must be the same.
HeadlessSession::HeadlessSession(engine::Engine& engine, std::string_view scene, PartOrder order)
    : engine_(engine) {
    RegisterGameContent(order);
    // No pictures unless the caller gives the renderer a surface to draw into.
    engine::Engine::current().service<engine::Renderer>().SetDrawing(false);
    engine::SceneManager::LoadScene(scene);
}

// May return fewer results than asked for, when maxFrames runs out first.
std::vector<LevelResult> HeadlessSession::Play(int levels, float dt, const std::function<void()>& perFrame,
                                               const std::function<void(const LevelResult&)>& onLevel,
                                               long maxFrames) {
    std::vector<LevelResult> results;
    LevelTracker tracker;
    for (long frame = 0; frame < maxFrames && static_cast<int>(results.size()) < levels; ++frame) {
        if (perFrame) perFrame();
        engine_.RunFrame(dt);
        if (auto result = tracker.AfterFrame()) {
            results.push_back(*result);
            if (onLevel) onLevel(*result);
        }
    }
    return results;
}

}  // namespace content
