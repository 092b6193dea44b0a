#pragma once
// The game's shared enumerations. They are stored as 32-bit signed integers, and any integer may
// be written: readers simply have no branch for a value they do not know.

#include <cstdint>

namespace game {

struct Structs {
    enum class GameState : int32_t { Menu = 0, Game = 1, GameOver = 2, EndPhase = 3, EndMultiplier = 4 };

    // The phase of one runner or one follower.
    enum class StatePlayer : int32_t { Waiting = 0, Movement = 1, EndGame = 2, Finish = 3 };

    enum class CameraRotationType : int32_t { Fixed = 0, RelativeToTarget = 1 };

    enum class OfficeManState : int32_t { initialRun = 0, hiding = 1, inConga = 2 };

    enum class AtlasTypes : int32_t { UI = 0 };
};

using GameState = Structs::GameState;
using StatePlayer = Structs::StatePlayer;

}  // namespace game
