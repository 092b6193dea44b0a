#pragma once
// The pause card: Back (Escape, or the browser's back gesture) opens it over whatever shows, and
// game time stands still under it; it offers RESUME, the sound switch, the settings and QUIT. Back again is
// RESUME. Its entrance plays on real time, as game time is stopped while it shows.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ui/panel_transitions.h"

namespace game {

class PanelPause : public PanelTransitions {
  public:
    PanelPause();

    // Stops game time and shows the card.
    void Open();
    // Hides the card and lets game time run again.
    void Resume();
    // The quit path, as closing the window takes it.
    void Quit();
};

// Watches for Back on an object that stays active (the canvas), since the card's own object is
// inactive while hidden.
class PauseOnBack : public engine::Component {
  public:
    engine::Ref<PanelPause> panel;
    // A card opened over the pause card (the settings): Back closes it first.
    engine::Ref<PanelTransitions> over;

    void Update() override;
};

}  // namespace game
