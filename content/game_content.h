#pragma once
// Everything content/ registers for the game: the catalogue's templates (pieces, bodies with their
// contacts, the follower, effects) and both scenes: "0-Splash", the start-up screen that loads the
// game scene behind it (content/ui/splash_scene.h), and "1-Game": the phase holder, profile,
// managers, cameras, the level slots of assets/levels/slots.json, the runners, the directors and
// the panels (content/ui/game_panels.h). "1-Game" also starts by itself, straight into the menu.

#include "game/core/splash_director.h"

namespace content {

inline constexpr const char* kSplashScene = game::kSplashScene;
inline constexpr const char* kGameScene = game::kGameScene;
// What the app loads first.
inline constexpr const char* kFirstScene = kSplashScene;
inline constexpr int kRunnerCount = 3;  // the player and two rivals

// The order "1-Game" makes its parts in. It decides nothing (the types' update orders do);
// Reversed lets a test show that.
enum class PartOrder { AsWritten, Reversed };

// Loads and checks every asset (throws engine::AssetError naming the file) and registers the
// templates and both scenes into the current Engine, names the game's physics layers in it and
// has it run long frames in steps. Safe to call again: everything is registered anew.
void RegisterGameContent(PartOrder order = PartOrder::AsWritten);

}  // namespace content
