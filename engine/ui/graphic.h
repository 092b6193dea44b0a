#pragma once
// Base of the widgets that draw: a colour, and whether touches can land on it. A raycast target
// under a finger makes the touch the widget layer's (see ui.h), even when nothing on it reacts.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.w; }
    void setAlpha(float a) { color_.w = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // The state tint of a button or other control that uses this as its target graphic.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }

    RectTransform& rectTransform() const;

    // Subclasses that override these must call them: they list the graphic for drawing.
    void OnEnable() override;
    void OnDisable() override;

    // Appends this graphic's commands, given its laid-out rect(); `alpha` is the product of the
    // fade groups above it.
    virtual void Draw(DrawList& out, const Rect& rect, const Rect& clip, float alpha) const = 0;

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
    Color drawColor(float alpha) const;

  private:
    Ref<RectTransform> listedOn_;
    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    bool raycastTarget_;
};

}  // namespace engine::ui
