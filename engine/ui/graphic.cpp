/*
 * Keeps a graphic listed on its object's RectTransform while enabled, and works out its final
 * colour.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform& Graphic::rectTransform() const {
    return RectOf(gameObject());
}

void Graphic::OnEnable() {
    RectTransform& rt = rectTransform();
    rt.graphics_.push_back(this);
    listedOn_ = rt;
}

void Graphic::OnDisable() {
    if (RectTransform* rt = listedOn_.get()) std::erase(rt->graphics_, this);
    listedOn_ = nullptr;
}

// The fade scales alpha only: colour alpha 0.8, tint alpha 0.5 and fade 0.5 give 0.2.
Color Graphic::drawColor(float alpha) const {
    Color c = color_ * tint_;
    c.w *= alpha;
    return c;
}

}  // namespace engine::ui
