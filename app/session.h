#pragma once
// What every run of the game does around its frames, on any platform: the game's content and
// first scene at the start, and at the end the store's last try at what still waits.

#include "app/options.h"

namespace engine {
class Engine;
class KeyValueStore;
}  // namespace engine

namespace app {

// Registers the game's content, picks the language (an unknown --language throws) and loads the
// options' scene (with --trace hops on stdout).
void StartGame(const Options& o);

// Tries the waiting writes once more; what still could not be stored is said on stderr. 1 when
// something was lost, else 0.
int SaveLastTime(engine::KeyValueStore& store);

// Says why the game failed the run, when it did (see engine::Engine::Fail): 2, else 0.
int FailureOfRun(const engine::Engine& engine);

}  // namespace app
