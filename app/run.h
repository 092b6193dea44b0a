#pragma once

#include "app/options.h"

namespace app {

// Plays the game as the options say; returns the process exit code (0, or 2 for bad input).
int Run(Options options);

}  // namespace app
