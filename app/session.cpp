/*
 * Brackets a run's frames: StartGame puts the hop trace, content and language in place before the
 * scene loads, and the other two turn the outcome into exit codes.
 */
#include "app/session.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdio>
#include <string>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "game/runner/player_manager.h"
#include "game/ui/language_choice.h"

namespace app {

void StartGame(const Options& o) {
    if (o.trace == "hops")
        game::PlayerManager::TraceHops([](const std::string& line) { fmt::print("{}\n", line); });
    content::RegisterGameContent();
    game::LanguageChoice::Start(o.language, engine::SystemLanguages());
    engine::SceneManager::LoadScene(o.scene);
}

int SaveLastTime(engine::KeyValueStore& store) {
    store.Save();
    // Asked only after Save(), so a key this last try managed to write is not reported as lost.
    const auto unsaved = store.unsavedKeys();
    if (unsaved.empty()) return 0;
    fmt::print(stderr, "play: {} could not be stored in {} ({}); this run's progress is lost\n",
               fmt::join(unsaved, ", "), store.path().string(), store.lastFailure());
    return 1;
}

// The browser's quit path calls this after SaveLastTime, and its 2 wins over a 1.
int FailureOfRun(const engine::Engine& engine) {
    if (engine.failure().empty()) return 0;
    fmt::print(stderr, "play: {}\n", engine.failure());
    return 2;
}

}  // namespace app
