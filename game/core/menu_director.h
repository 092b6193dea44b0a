#pragma once
// Holds the panels and brings the game into the main menu.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class PanelMenu;
class PanelGame;
class PanelTopGame;
class PanelGameOver;
class PanelLose;
class PanelTransitions;

class MenuDirector : public engine::Component {
  public:
    static inline engine::Ref<MenuDirector> instance;

    engine::Ref<PanelMenu> panelMenu;
    engine::Ref<PanelGame> panelGame;
    engine::Ref<PanelTopGame> panelTopGame;
    engine::Ref<PanelGameOver> panelGameOver;
    engine::Ref<PanelLose> panelLose;
    engine::Ref<PanelTransitions> panelLoading;

    // Becomes the instance; sets the menu up at once when the game scene started by itself.
    void Awake() override;
    void OnDestroy() override;
    void Setup();
};

}  // namespace game
