/*
 * Opens and closes the pause panel together with the game's clock, and lets the Back key toggle
 * it. A panel showing in `over` takes the key first, so one press closes one layer.
 */
#include "game/ui/panel_pause.h"

#include "engine/core/engine.h"
#include "engine/platform/keyboard.h"
#include "game/core/time_controller.h"

namespace game {

PanelPause::PanelPause() {
    // Open pauses the clock before Show, so the panel's transitions must not depend on scaled
    // time.
    unscaledTime = true;
}

void PanelPause::Open() {
    if (TimeController* time = TimeController::Instance()) time->Pause();
    Show();
}

void PanelPause::Resume() {
    if (TimeController* time = TimeController::Instance()) time->Resume();
    Hide();
}

void PanelPause::Quit() {
    engine::Engine::current().Quit();
}

void PauseOnBack::Update() {
    if (!panel || !engine::Engine::current().service<engine::Keyboard>().pressed(engine::Key::Back)) return;
    if (over && over->isShowing) {
        over->Hide();
        return;
    }
    if (panel->isShowing)
        panel->Resume();
    else
        panel->Open();
}

}  // namespace game
