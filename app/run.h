#pragma once

#include "app/options.h"

namespace app {

// Plays the game as the options say and returns the exit code (0; 1 for progress it could not
// store; 2 for bad input; 128 + the signal that stopped it). In a browser it returns as soon as
// the page's animation frames drive the run: 0, or 2 for bad input.
int Run(Options options);

}  // namespace app
