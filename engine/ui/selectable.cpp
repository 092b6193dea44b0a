/*
 * Turns a control's state into a tint on its target graphic. Setters and pointer events store what
 * changed and then call RefreshTint, which works the colour out afresh. Enabling and disabling
 * also register the control with the UI service and remove it.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace engine::ui {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(transform());
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // The graphic being let go would otherwise keep the last state's tint.
    if (Graphic* old = target_.get()) old->setTint(colors::white);
    target_ = graphic;
    RefreshTint();
}

void Selectable::setColors(const Colors& colors) {
    colors_ = colors;
    RefreshTint();
}

RectTransform& Selectable::rectTransform() const {
    return RectOf(gameObject());
}

void Selectable::Awake() {
    // A target set before Awake is kept.
    if (!target_) setTargetGraphic(gameObject().GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    Engine::current().service<UI>().Register(*this);
    RefreshTint();
}

void Selectable::OnDisable() {
    // Forgets the press, so the control does not look held when enabled again.
    pressed_ = inside_ = false;
    Engine::current().service<UI>().Unregister(*this);
    RefreshTint();
}

void Selectable::OnPointerDown(const PointerEvent& e) {
    pressed_ = true;
    inside_ = e.inside;
    RefreshTint();
}

void Selectable::OnPointerMove(const PointerEvent& e) {
    inside_ = e.inside;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = inside_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = target_.get();
    if (!g) return;
    // Disabled wins over pressed, even while a finger is down.
    if (!IsInteractable())
        g->setTint(colors_.disabled);
    else
        g->setTint(isPressed() ? colors_.pressed : colors_.normal);
}

}  // namespace engine::ui
