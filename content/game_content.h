#pragma once
// Everything content/ registers for the game: the catalogue's templates (pieces, bodies with their
// contacts, the follower, effects) and the "1-Game" scene: the phase holder, profile, managers,
// cameras, the level slots of assets/levels/slots.json, the runners, the directors and the panels.

namespace content {

inline constexpr const char* kGameScene = "1-Game";
inline constexpr int kRunnerCount = 3;  // the player and two rivals

// Loads and checks every asset (throws engine::AssetError naming the file) and registers the
// templates and the scene. Safe to call again (tests): everything is registered anew.
void RegisterGameContent();

}  // namespace content
