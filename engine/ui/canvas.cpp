/*
 * Fits a widget tree to the screen. Fit works out the pixel area and the scale, then writes them
 * to the RectTransform and the transform, from which size() reads back. The setters only store
 * values, so a change shows at the next Fit. Enabling registers the canvas with the UI service and
 * disabling removes it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace engine::ui {

void Canvas::setReferenceResolution(Vec2 size) {
    // Written as a negated test so that NaN is refused too; the old resolution stays when this
    // throws.
    if (!(size.x > 0 && size.y > 0))
        throw std::invalid_argument("canvas '" + name() + "': reference resolution must be positive");
    referenceResolution_ = size;
}

void Canvas::setMatchWidthOrHeight(float match) {
    // std::clamp would let a NaN through, and it would then spread into the scale.
    match_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
}

void Canvas::setSortingOrder(int order) {
    sortingOrder_ = order;
}

RectTransform& Canvas::rectTransform() const {
    return RectOf(gameObject());
}

Vec2 Canvas::size() const {
    return rectTransform().sizeDelta();
}

void Canvas::Fit(Vec2 screen) {
    area_ = {0, 0, screen.x, screen.y};
    if (letterbox_ && screen.x > screen.y) {
        // With the 1080 x 1920 reference, a 1920 x 1080 screen gives a column 607.5 wide starting
        // at x = 656.25.
        const float width = std::min(screen.x, screen.y * referenceResolution_.x / referenceResolution_.y);
        area_ = {(screen.x - width) * 0.5f, 0, width, screen.y};
    }
    // A screen with no area (a minimised window) keeps scale 1 rather than dividing by zero.
    scale_ = 1;
    if (area_.width > 0 && area_.height > 0) {
        const float byWidth = std::log2(area_.width / referenceResolution_.x);
        const float byHeight = std::log2(area_.height / referenceResolution_.y);
        // A 540 x 1920 area against 1080 x 1920 has logs -1 and 0: match 0 gives scale 0.5, match
        // 1 gives 1, and 0.5 gives about 0.71.
        scale_ = std::exp2(byWidth + (byHeight - byWidth) * match_);
    }
    RectTransform& rt = rectTransform();
    // With both anchors on one point, sizeDelta is the full size, which size() relies on.
    rt.setAnchorMin({0.5f, 0.5f});
    rt.setAnchorMax({0.5f, 0.5f});
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta(RectSize(area_) / scale_);
    rt.setAnchoredPosition(RectCenter(area_));
    if (transform().localScale() != Vec3(scale_, scale_, 1)) transform().setLocalScale({scale_, scale_, 1});
}

void Canvas::Awake() {
    RectOf(gameObject());
}

void Canvas::OnEnable() {
    UI& ui = Engine::current().service<UI>();
    ui.Register(*this);
    // Fitted at once, so the layout is usable before the next frame's fit.
    Fit(ui.screenSize());
}

void Canvas::OnDisable() {
    Engine::current().service<UI>().Unregister(*this);
}

Canvas& CreateCanvas(std::string name) {
    GameObject& go = GameObject::Create(std::move(name));
    go.AddComponent<RectTransform>();
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.Fit(Engine::current().service<UI>().screenSize());
    return canvas;
}

}  // namespace engine::ui
