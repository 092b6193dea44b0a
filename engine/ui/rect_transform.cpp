#include "engine/ui/rect_transform.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine::ui {

namespace {
Rect RectFor(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 pivot) {
    const Vec2 size = (anchorMax - anchorMin) * RectSize(parent) + sizeDelta;
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Vec2 Apply(const Mat4& m, Vec2 p) {
    return Vec2(m * Vec4(p, 0, 1));
}
}  // namespace

RectTransform* RectTransform::parent() const {
    const Transform* p = transform().parent();
    return p ? FindRect(p->gameObject()) : nullptr;
}

Rect RectTransform::parentRect() const {
    const RectTransform* p = parent();
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    // Bringing the ancestors up to date on the way keeps their Transforms right for world queries.
    return LayoutIn(parentRect());
}

Rect RectTransform::LayoutIn(const Rect& parent) const {
    Sync(parent);
    return RectFor(parent, anchorMin_, anchorMax_, sizeDelta_, pivot_);
}

// Writes the pivot's place into the Transform. A local position that differs from what we last
// wrote was moved by someone else (a tween, SetParent), so it becomes the new anchoredPosition,
// measured from the anchor point it was moved against.
void RectTransform::Sync(const Rect& parent) const {
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    const Vec2 point = RectMin(parent) + RectSize(parent) * glm::mix(anchorMin_, anchorMax_, pivot_);
    if (synced_) {
        if (t.parent() != syncedParent_)
            anchoredPosition_ = Vec2(local) - point;
        else if (local.x != written_.x || local.y != written_.y)
            anchoredPosition_ = Vec2(local) - anchorPoint_;
    }
    anchorPoint_ = point;
    syncedParent_ = t.parent();
    synced_ = true;
    const Vec2 want = point + anchoredPosition_;
    if (want.x != local.x || want.y != local.y) t.setLocalPosition({want, local.z});
    written_ = want;
}

Vec2 RectTransform::anchoredPosition() const {
    Sync(parentRect());
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    const Rect parent = parentRect();
    Sync(parent);
    anchoredPosition_ = p;
    Sync(parent);
}

void RectTransform::setAnchorMin(Vec2 a) {
    const Rect parent = parentRect();
    Sync(parent);
    anchorMin_ = a;
    Sync(parent);
}

void RectTransform::setAnchorMax(Vec2 a) {
    const Rect parent = parentRect();
    Sync(parent);
    anchorMax_ = a;
    Sync(parent);
}

void RectTransform::setPivot(Vec2 p) {
    const Rect parent = parentRect();
    Sync(parent);
    pivot_ = p;
    Sync(parent);
}

void RectTransform::setSizeDelta(Vec2 s) {
    sizeDelta_ = s;
}

void RectTransform::Stretch(Vec2 anchorMin, Vec2 anchorMax) {
    const Rect parent = parentRect();
    Sync(parent);
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    Sync(parent);
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Mat4& m = transform().localToWorldMatrix();
    return {Apply(m, RectMin(r)), Apply(m, {r.x, r.y + r.height}), Apply(m, RectMax(r)),
            Apply(m, {r.x + r.width, r.y})};
}

Vec2 RectTransform::screenCenter() const {
    const Rect r = rect();
    return Apply(transform().localToWorldMatrix(), RectCenter(r));
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screen) const {
    rect();
    return ui::ScreenToLocal(transform().localToWorldMatrix(), screen);
}

std::optional<Vec2> ScreenToLocal(const Mat4& m, Vec2 screen) {
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return std::nullopt;  // edge on, or scaled to nothing
    const Vec2 q = screen - Vec2(m[3]);
    return Vec2((d * q.x - b * q.y) / det, (a * q.y - c * q.x) / det);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const std::optional<Vec2> local = ScreenToLocal(screen);
    return local && RectContains(rect(), *local);
}

RectTransform* FindRect(const GameObject& object) {
    // An exact type test (the class is final) instead of a dynamic_cast, which costs a walk of
    // the class hierarchy with string compares; tree walks call this for every node.
    // The Transform comes first and is skipped, so the usual test is a match (a pointer compare).
    const Component* transform = &object.transform();
    for (const auto& c : object.components()) {
        const Component& component = *c;
        if (&component != transform && typeid(component) == typeid(RectTransform) && !component.destroying())
            return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

RectTransform& RectOf(GameObject& object) {
    if (auto* rt = FindRect(object)) return *rt;
    return object.AddComponent<RectTransform>();
}

RectTransform& CreateRect(std::string name, RectTransform& parent) {
    return GameObject::Create(std::move(name), &parent.transform()).AddComponent<RectTransform>();
}

}  // namespace engine::ui
