#pragma once
// The files a run writes besides the store (--screenshot, --record, --record-input, --audio-out)
// are checked before it starts, so a picture or a recording that could never be written is an
// error at once rather than a line in the log of a run that ends "normally". None may be a file
// the game keeps in its data folder (the store, its journal files, the lock, the analytics),
// whatever name or link leads there: writing it would destroy the player's profile.

#include <filesystem>

#include "app/options.h"

namespace app {

// Throws UsageError naming the option and the reason, also for a picture asked for past the
// last frame of a --frames run. Makes the --record folder.
void CheckDestinations(const Options& options, const std::filesystem::path& dataFolder);

}  // namespace app
