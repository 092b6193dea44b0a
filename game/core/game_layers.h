#pragma once
// The game's own physics layers, named in every Engine that runs the game (content does it when
// it registers the scenes; tests that build objects by hand call it themselves):
//   6 "Floor", 7 "Walls", 8 "Player", 9 "Collectable", 10 "Goal", 11 "BrokenFloor".

namespace game {

// Safe to call again.
void DefineGameLayers();

}  // namespace game
