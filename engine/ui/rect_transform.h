#pragma once
// The layout rectangle of a widget, kept beside the object's Transform.
//
// The parent's rectangle and this one's anchors (0..1 fractions of the parent) give an anchor
// area; sizeDelta is added to its size, and anchoredPosition places this object's pivot relative
// to the pivot-weighted point of that area. The result drives the Transform's local x and y, so
// everything below the canvas lives in screen pixels in world space, and a tween that moves a
// widget's Transform (its world position, say) is read back as a new anchoredPosition.
// Parents without a RectTransform count as an empty rectangle at their origin.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class CanvasGroup;
class Graphic;

class RectTransform final : public Component {
  public:
    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 a);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 a);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s);
    // Stretches over the parent between the two anchors, with no margin.
    void Stretch(Vec2 anchorMin = {0, 0}, Vec2 anchorMax = {1, 1});

    // This rectangle in its own space: the pivot is the origin. Sizes may be negative when the
    // anchors are crossed; such a rectangle contains nothing.
    Rect rect() const;
    // The parent's rect() (empty when the parent has none).
    Rect parentRect() const;
    Vec2 parentSize() const { return RectSize(parentRect()); }
    RectTransform* parent() const;

    // Corners in world space, which under a canvas is screen pixels (origin lower left):
    // lower left, upper left, upper right, lower right.
    std::array<Vec2, 4> worldCorners() const;
    // Where a finger must go down to press this widget.
    Vec2 screenCenter() const;
    // A screen point in this rectangle's own space (the space of rect()); none when the widget is
    // scaled to nothing or turned edge on.
    std::optional<Vec2> ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // Layout with the parent's rectangle already known; returns rect(). Used by tree walks.
    Rect LayoutIn(const Rect& parent) const;
    // The object's enabled graphics and fade groups, in the order they were enabled.
    const std::vector<Graphic*>& graphics() const { return graphics_; }
    const std::vector<CanvasGroup*>& groups() const { return groups_; }

  private:
    friend class Graphic;
    friend class CanvasGroup;
    void Sync(const Rect& parent) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{0, 0};
    // What the last layout wrote to the Transform, to tell our writes from other people's.
    mutable Vec2 written_{0, 0};
    mutable Vec2 anchorPoint_{0, 0};
    mutable const Transform* syncedParent_ = nullptr;
    mutable bool synced_ = false;
    // Each removes itself when disabled, which it always is before it goes away.
    std::vector<Graphic*> graphics_;
    std::vector<CanvasGroup*> groups_;
};

// The point of a widget's plane (local z = 0) that lands on `screen` seen straight down z, in
// the widget's own space; none when the widget is scaled to nothing or turned edge on.
std::optional<Vec2> ScreenToLocal(const Mat4& localToWorld, Vec2 screen);

// The object's RectTransform, or null. Cheaper than GetComponent: tree walks call it per node.
RectTransform* FindRect(const GameObject& object);
// The object's RectTransform, added if it has none.
RectTransform& RectOf(GameObject& object);
// A new widget object with a RectTransform, under `parent`.
RectTransform& CreateRect(std::string name, RectTransform& parent);

}  // namespace engine::ui
