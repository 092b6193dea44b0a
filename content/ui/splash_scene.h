#pragma once
// The start-up scene "0-Splash": the game-state holder (kept across scene loads), the splash
// screen (the title and a bar that fills as the game scene loads) and the SplashDirector that
// loads "1-Game" behind it and hands over to the menu.

namespace content::ui {

void RegisterSplashScene();

}  // namespace content::ui
