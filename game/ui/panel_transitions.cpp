#include "game/ui/panel_transitions.h"

#include "engine/core/game_object.h"

namespace game {

PanelTransitions::PanelTransitions() {
    RegisterInvokable("ActiveInTime", [this] { ActiveInTime(); });
    RegisterInvokable("DesactiveInTime", [this] { DesactiveInTime(); });
    RegisterInvokable("Hide", [this] { Hide(0); });
}

void PanelTransitions::Show(float delay, std::function<void()> callback) {
    if (delay > 0)
        Invoke("ActiveInTime", delay);
    else
        ActiveInTime();
    isShowing = true;
    transform().setLocalScale(engine::Vec3(1));
    if (callback) callback();
}

void PanelTransitions::Hide(bool /*obligue*/, float /*delay*/) {
    transform().setLocalScale(engine::Vec3(1));
    DesactiveInTime();
    isShowing = false;
}

void PanelTransitions::ShowWithHide(float timeToHide, float delay) {
    Show(delay);
    Invoke("Hide", timeToHide);
}

void PanelTransitions::ActiveInTime() {
    gameObject().SetActive(true);
}

void PanelTransitions::DesactiveInTime() {
    gameObject().SetActive(false);
}

}  // namespace game
