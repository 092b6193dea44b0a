#pragma once
// What every run of the game does around its frames, on any platform: the game's content and
// first scene at the start, and at the end the store's last try at what still waits.

#include "app/options.h"

namespace engine {
class KeyValueStore;
}

namespace app {

// Registers the game's content and loads the options' scene (with --trace hops on stdout).
void StartGame(const Options& o);

// Tries the waiting writes once more; what still could not be stored is said on stderr. 1 when
// something was lost, else 0.
int SaveLastTime(engine::KeyValueStore& store);

}  // namespace app
