#pragma once
// A handle that covers `size` of its track (0..1) and sits at `value` (0 at the track's start,
// 1 at its end). Dragging the handle changes the value; a handle as long as the track cannot move.

#include "engine/ui/track_control.h"
#include "engine/ui/widget_event.h"

namespace engine::ui {

class Scrollbar final : public TrackControl {
  public:
    WidgetEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void setSize(float s);  // limited to 0..1

  protected:
    void OnTrackDrag(float position) override;
    void UpdateVisuals() override;

  private:
    void Set(float v, bool notify);

    float value_ = 0, size_ = 0.2f;
};

}  // namespace engine::ui
