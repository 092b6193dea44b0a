#pragma once
// Base of the controls worked by dragging a handle along a track: sliders and scroll bars. The
// track is the handle's parent rectangle (the control's own when there is no handle). A press
// on the handle keeps the finger's offset from the handle's centre, so the handle does not jump;
// a press elsewhere on the control brings the handle's centre under the finger. The drag follows
// the finger until it lifts, even off the control.

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class TrackControl : public Selectable {
  public:
    TrackDirection direction() const { return direction_; }
    void setDirection(TrackDirection d);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* handle);

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerMove(const PointerEvent& e) override;
    void OnEnable() override;

  protected:
    int axis() const;
    bool reversed() const;
    // Where the handle's centre should go: 0 at the track's start, 1 at its end (in the
    // direction's sense), not limited to 0..1.
    virtual void OnTrackDrag(float position) = 0;
    // Moves the handle (and any fill) to match the value.
    virtual void UpdateVisuals() = 0;
    // Sets one axis of a rectangle's anchors (as fractions along the direction of travel).
    void SetAxisAnchors(RectTransform& r, float from, float to) const;

  private:
    RectTransform& track() const;
    void Drag(Vec2 screen);

    Ref<RectTransform> handle_;
    TrackDirection direction_ = TrackDirection::LeftToRight;
    float offset_ = 0;  // finger minus handle centre along the axis, in track units
};

}  // namespace engine::ui
