/*
 * Turns finger positions into fractions along a track, and fractions back into anchors. A press
 * sets offset_, Drag subtracts it and hands the fraction to OnTrackDrag, and the derived class
 * places its rectangles with SetAxisAnchors. Both conversions mirror when the direction is
 * reversed, so derived classes deal only in travel from start to end.
 */
#include "engine/ui/track_control.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

void TrackControl::setDirection(TrackDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void TrackControl::setHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void TrackControl::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

int TrackControl::axis() const {
    return direction_ == TrackDirection::LeftToRight || direction_ == TrackDirection::RightToLeft ? 0 : 1;
}

bool TrackControl::reversed() const {
    return direction_ == TrackDirection::RightToLeft || direction_ == TrackDirection::TopToBottom;
}

RectTransform& TrackControl::track() const {
    if (RectTransform* h = handle_.get())
        if (RectTransform* area = h->parent()) return *area;
    return rectTransform();
}

void TrackControl::SetAxisAnchors(RectTransform& r, float from, float to) const {
    // The ends swap as they mirror, which keeps min below max: 0 to 0.3 becomes 0.7 to 1.
    if (reversed()) {
        const float f = 1 - to;
        to = 1 - from;
        from = f;
    }
    Vec2 min = r.anchorMin(), max = r.anchorMax();
    min[axis()] = from;
    max[axis()] = to;
    r.setAnchorMin(min);
    r.setAnchorMax(max);
}

void TrackControl::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    offset_ = 0;
    RectTransform* h = handle_.get();
    if (h && h->ContainsScreenPoint(e.position)) {
        const auto finger = track().ScreenToLocal(e.position);
        const auto centre = track().ScreenToLocal(h->screenCenter());
        // Measured in the track's local space, the same space Drag subtracts it in.
        if (finger && centre) offset_ = (*finger)[axis()] - (*centre)[axis()];
    }
    Drag(e.position);
}

void TrackControl::OnPointerMove(const PointerEvent& e) {
    Selectable::OnPointerMove(e);
    // Moves keep coming to a control that is enabled but no longer interactable; this holds its
    // value still.
    if (IsInteractable()) Drag(e.position);
}

void TrackControl::Drag(Vec2 screen) {
    RectTransform& area = track();
    const Rect r = area.rect();
    const auto local = area.ScreenToLocal(screen);
    const int a = axis();
    if (!local || RectSize(r)[a] <= 0) return;  // a track of no length has no positions
    // With a track from -100, 200 long, a finger at 60 and an offset of 10, t is (60 - 10 + 100) /
    // 200 = 0.75, or 0.25 when reversed.
    const float t = ((*local)[a] - offset_ - RectMin(r)[a]) / RectSize(r)[a];
    OnTrackDrag(reversed() ? 1 - t : t);
}

}  // namespace engine::ui
