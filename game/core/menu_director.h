#pragma once
// Holds the panels and brings the game into the main menu.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/util/singleton.h"

namespace game {

class PanelMenu;
class PanelGame;
class PanelTopGame;
class PanelGameOver;
class PanelLose;
class PanelTransitions;

class MenuDirector : public StaticInstance<MenuDirector> {
  public:
    engine::Ref<PanelMenu> panelMenu;
    engine::Ref<PanelGame> panelGame;
    engine::Ref<PanelTopGame> panelTopGame;
    engine::Ref<PanelGameOver> panelGameOver;
    engine::Ref<PanelLose> panelLose;
    engine::Ref<PanelTransitions> panelLoading;

    // Becomes the instance; sets the menu up at once when the game scene started by itself.
    void Awake() override;
    void Setup();
};

}  // namespace game
