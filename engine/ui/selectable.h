#pragma once
// Base of the controls a finger can work: buttons, sliders, scroll bars, input fields. The widget
// layer (ui.h) sends a control the presses that land on it or on any graphic below it in the
// tree, and the control tints its target graphic to show its state.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class RectTransform;
struct TextInputEvent;

struct PointerEvent {
    int fingerId = 0;
    Vec2 position{0};       // screen pixels
    Vec2 pressPosition{0};  // where the finger went down
    bool inside = false;    // the finger is over this control (nothing above it in the way)
};

class Selectable : public Component {
  public:
    struct Colors {
        Color normal{1, 1, 1, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable itself, active and enabled, and allowed by every fade group above it.
    bool IsInteractable() const;
    // Held down by a finger that is over it.
    bool isPressed() const { return pressed_ && inside_; }

    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* graphic);
    const Colors& colors() const { return colors_; }
    void setColors(const Colors& colors);

    RectTransform& rectTransform() const;

    // Pointer events from the widget layer. Down comes only while the control is interactable;
    // Up follows on release or cancel, and Click after Up when the finger was lifted over the
    // control while it was still interactable. A control disabled mid-press just forgets it.
    virtual void OnPointerDown(const PointerEvent& e);
    virtual void OnPointerMove(const PointerEvent& e);
    virtual void OnPointerUp(const PointerEvent& e);
    virtual void OnPointerClick(const PointerEvent&) {}
    // A control that took the focus (UI::SetFocus) gets the typed text until it loses it, to
    // another control or to a press anywhere else.
    virtual void OnTextInput(const TextInputEvent&) {}
    virtual void OnFocusLost() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Puts the target graphic's tint in line with the state.
    void RefreshTint();

  private:
    Ref<Graphic> target_;
    Colors colors_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace engine::ui
