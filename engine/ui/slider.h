#pragma once
// A value between minValue and maxValue, chosen by dragging the handle. The fill rectangle (if
// any) is stretched from the track's start to the value; the handle sits at the value.

#include "engine/ui/track_control.h"
#include "engine/ui/widget_event.h"

namespace engine::ui {

class Slider final : public TrackControl {
  public:
    // Runs on every change of value, from a drag or from code (not from SetValueWithoutNotify).
    WidgetEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0..1 between min and max; 0 when they are equal.
    float normalizedValue() const;
    void setNormalizedValue(float n);
    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* fill);

  protected:
    void OnTrackDrag(float position) override;
    void UpdateVisuals() override;

  private:
    // Limits to the range (either way round), rounds when whole, ignores NaN.
    void Set(float v, bool notify);

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fill_;
};

}  // namespace engine::ui
