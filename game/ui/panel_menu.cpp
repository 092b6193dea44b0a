/*
 * Fills the start screen from the player's profile, saves an edited nickname and leads from the
 * menu into a level. Play hands the loading panel a callback that builds the level first and swaps
 * the panels only after that has succeeded, so a LevelSetupError leaves the menu in place.
 */
#include "game/ui/panel_menu.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/game_director.h"
#include "game/core/menu_director.h"
#include "game/core/player_director.h"
#include "game/ui/localized_text.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_top_game.h"

namespace game {

void PanelMenu::Setup() {
    const PlayerDirector& profile = *PlayerDirector::instance;
    textCoins->setText(fmt::format("{}", profile.coins));
    LocalizedText::Of(*textLevel).Show("menu.level", {{"level", fmt::format("{}", profile.level)}});
    // Filling the field is not an edit: nothing is saved.
    inputName->SetTextWithoutNotify(profile.nickname);
    levelMenu->SetActive(true);
}

void PanelMenu::ChangeName() {
    PlayerDirector::instance->nickname = inputName->text();
    PlayerDirector::instance->SavePlayer();
}

void PanelMenu::Play() {
    // The callback holds a Ref to the panel, not a bare this.
    engine::Ref<PanelMenu> self(this);
    MenuDirector::instance->panelLoading->Show(0, [self] {
        MenuDirector& menu = *MenuDirector::instance;
        try {
            GameDirector::instance->Setup();
        } catch (const LevelSetupError& e) {
            // Nothing was changed: lift the curtain again over the menu and say why.
            engine::Log::Error("cannot start the level: {}", e.what());
            menu.panelLoading->Hide(0);
            // Thrown on after the curtain is lifted, so whoever runs the callback still learns of
            // the failure and the panel switches below are skipped.
            throw;
        }
        self->levelMenu->SetActive(false);
        self->Hide(0);
        menu.panelGame->Show(0);
        menu.panelTopGame->Show(0);
        menu.panelLoading->Hide(0.5f);
    });
}

}  // namespace game
