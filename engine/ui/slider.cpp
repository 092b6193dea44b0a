/*
 * Keeps a value within a range and converts between it and a fraction of the track. Drags and the
 * value and range setters all end in Set, which limits and stores the value, moves the handle and
 * fill, then notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

float Slider::normalizedValue() const {
    return min_ == max_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float n) {
    setValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::setMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::setFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    // std::clamp needs its low bound first, hence the ordering.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = std::nearbyint(v);  // halves to even
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the value stays the same, since a new range moves the handle: 5 sits at 0.5
    // in 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(*this, "onValueChanged", value_);
}

void Slider::OnTrackDrag(float position) {
    setNormalizedValue(position);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* f = fill_.get()) SetAxisAnchors(*f, 0, n);
    if (RectTransform* h = handleRect()) SetAxisAnchors(*h, n, n);
}

}  // namespace engine::ui
