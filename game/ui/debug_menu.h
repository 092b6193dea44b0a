#pragma once
// A small tuning screen for the two steering values, speedDrag and maxDragForce: each has a
// slider and a text field. A change from either control goes straight into the tuning record and
// into the key-value store, and the stored values are applied again when the menu next starts,
// so they survive restarts. Whether a build's scene carries the menu is up to the scene.

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class InputField;
class Slider;
}  // namespace engine::ui

namespace game {

class DebugMenu final : public engine::Component {
  public:
    engine::Ref<engine::ui::Slider> speedDragSlider;
    engine::Ref<engine::ui::InputField> speedDragInputField;
    engine::Ref<engine::ui::Slider> maxDragForceSlider;
    engine::Ref<engine::ui::InputField> maxDragForceInputField;

    // The stored value, or the tuning record's when none is stored.
    float speedDrag() const;
    // Into the tuning record, both widgets and the store. Not limited to the slider's range.
    void setSpeedDrag(float value);
    float maxDragForce() const;
    void setMaxDragForce(float value);

    // Text that ParseValue rejects changes nothing.
    void OnSpeedDragChange(std::string_view value);
    void OnSpeedDragChange(float value);
    void OnMaxDragForceChange(std::string_view value);
    void OnMaxDragForceChange(float value);

    // Binds the widgets to the handlers above, then applies the stored values.
    void Start() override;

    // A decimal number written with '.' whatever the process locale ("2.5", "-0.3", "+1e-2",
    // spaces around allowed). Nothing for other text and for numbers that are not finite
    // ("NaN", "Infinity") or do not fit a float ("1e999"): the tuning record must stay usable.
    static std::optional<float> ParseValue(std::string_view text);

  private:
    struct Entry;
    static const Entry kSpeedDrag, kMaxDragForce;
    float Read(const Entry& entry) const;
    void Write(const Entry& entry, float value);
};

}  // namespace game
