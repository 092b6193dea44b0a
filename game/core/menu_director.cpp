/*
 * Brings the game to its menu: picks a palette, announces the Menu phase, shows the menu panel,
 * hides the panels of play and switches the game scene off.
 */
#include "game/core/menu_director.h"

#include "engine/core/game_object.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/level/color_manager.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_menu.h"
#include "game/ui/panel_result.h"
#include "game/ui/panel_top_game.h"

namespace game {

void MenuDirector::Awake() {
    if (BecomeInstance(Second::StaysInert) && GameManager::instance && !GameManager::instance->loadFromInit)
        Setup();
}

void MenuDirector::Setup() {
    if (ColorManager* colors = ColorManager::Instance()) colors->ChangeRandomPalette();
    // The holder and the panels below are used without a test, so they must exist before Setup
    // runs.
    GameManager::instance->setGameState(GameState::Menu);
    panelMenu->Setup();
    panelMenu->Show(0);
    panelGame->Hide(true, 0);
    panelTopGame->Hide(true, 0);
    panelGameOver->Hide(true, 0);
    if (GameDirector::instance && GameDirector::instance->gameScene)
        GameDirector::instance->gameScene->SetActive(false);
}

}  // namespace game
