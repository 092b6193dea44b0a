#include "game/ui/panel_menu.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/game_director.h"
#include "game/core/menu_director.h"
#include "game/core/player_director.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_top_game.h"
#include "game/ui/screen_button.h"

namespace game {

void PanelMenu::Awake() {
    engine::Ref<PanelMenu> self(this);
    if (buttonPlay)
        buttonPlay->onClick = [self] {
            if (self) self->Play();
        };
}

void PanelMenu::Setup() {
    const PlayerDirector& profile = *PlayerDirector::instance;
    textCoins = fmt::format("{}", profile.coins);
    textLevel = fmt::format("Level \n{}", profile.level);
    inputName = profile.nickname;
    if (levelMenu) levelMenu->SetActive(true);
}

void PanelMenu::ChangeName() {
    PlayerDirector::instance->nickname = inputName;
    PlayerDirector::instance->SavePlayer();
}

void PanelMenu::Play() {
    MenuDirector& menu = *MenuDirector::instance;
    engine::Ref<PanelMenu> self(this);
    menu.panelLoading->Show(0, [self] {
        MenuDirector& m = *MenuDirector::instance;
        try {
            GameDirector::instance->Setup();
        } catch (const LevelSetupError& e) {
            // Nothing was changed: lift the curtain again over the menu and say why.
            engine::Log::Error("cannot start the level: {}", e.what());
            m.panelLoading->Hide(0);
            throw;
        }
        if (self->levelMenu) self->levelMenu->SetActive(false);
        self->Hide(0);
        m.panelGame->Show(0);
        m.panelTopGame->Show(0);
        m.panelLoading->Hide(0.5f);
    });
}

}  // namespace game
