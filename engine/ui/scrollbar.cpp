/*
 * Holds a scrollbar's value and size within 0..1 and converts between them and the handle's place
 * on its track.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Scrollbar::setSize(float s) {
    if (std::isnan(s)) return;
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(*this, "onValueChanged", value_);
}

void Scrollbar::OnTrackDrag(float position) {
    const float room = 1 - size_;
    if (room <= 0) return;
    // Centres the handle on the drag position: size 0.2 at position 0.3 gives (0.3 - 0.1) / 0.8 =
    // 0.25. Set clamps results beyond the ends.
    setValue((position - size_ * 0.5f) / room);
}

void Scrollbar::UpdateVisuals() {
    const float start = value_ * (1 - size_);
    if (RectTransform* h = handleRect()) SetAxisAnchors(*h, start, start + size_);
}

}  // namespace engine::ui
