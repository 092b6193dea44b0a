#include "game/ui/debug_menu.h"

#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/charconv.h"
#include "engine/platform/key_value_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "game/core/game_parameters.h"
#include "game/util/number_format.h"

namespace game {

// One tuned value: its store key, its field of the tuning record, the range the tuning allows it
// and its two widgets.
struct DebugMenu::Entry {
    const char* key;
    float GameParameters::*field;
    Range range;
    engine::Ref<engine::ui::Slider> DebugMenu::*slider;
    engine::Ref<engine::ui::InputField> DebugMenu::*inputField;
};

const DebugMenu::Entry DebugMenu::kSpeedDrag{"speedDrag", &GameParameters::speedDrag,
                                             GameParameters::kSpeedDrag, &DebugMenu::speedDragSlider,
                                             &DebugMenu::speedDragInputField};
const DebugMenu::Entry DebugMenu::kMaxDragForce{"maxDragForce", &GameParameters::maxDragForce,
                                                GameParameters::kMaxDragForce, &DebugMenu::maxDragForceSlider,
                                                &DebugMenu::maxDragForceInputField};

std::optional<float> DebugMenu::ParseValue(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    float value = 0;
    // from_chars never looks at the locale: '.' is the decimal point everywhere.
    const auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A stored or typed value outside the tuning's range is taken at the nearest end of it.
float DebugMenu::Read(const Entry& entry) const {
    const float stored = engine::Engine::current().service<engine::OpenStore>().store().GetFloat(
        entry.key, GameParameters::Instance().*entry.field);
    return static_cast<float>(entry.range.Clamp(stored));
}

void DebugMenu::Write(const Entry& entry, float typed) {
    const auto value = static_cast<float>(entry.range.Clamp(typed));
    GameParameters::Instance().*entry.field = value;
    // Without notifying: the widgets' own change events lead back here.
    if (engine::ui::Slider* slider = (this->*entry.slider).get()) slider->SetValueWithoutNotify(value);
    if (engine::ui::InputField* field = (this->*entry.inputField).get())
        field->SetTextWithoutNotify(FormatGeneral(value));
    engine::Engine::current().service<engine::OpenStore>().store().SetFloat(entry.key, value);
}

float DebugMenu::speedDrag() const {
    return Read(kSpeedDrag);
}
void DebugMenu::setSpeedDrag(float value) {
    Write(kSpeedDrag, value);
}
float DebugMenu::maxDragForce() const {
    return Read(kMaxDragForce);
}
void DebugMenu::setMaxDragForce(float value) {
    Write(kMaxDragForce, value);
}

void DebugMenu::OnSpeedDragChange(std::string_view value) {
    if (const auto parsed = ParseValue(value)) setSpeedDrag(*parsed);
}
void DebugMenu::OnSpeedDragChange(float value) {
    setSpeedDrag(value);
}
void DebugMenu::OnMaxDragForceChange(std::string_view value) {
    if (const auto parsed = ParseValue(value)) setMaxDragForce(*parsed);
}
void DebugMenu::OnMaxDragForceChange(float value) {
    setMaxDragForce(value);
}

void DebugMenu::Start() {
    // Text is applied when an edit ends, not per keystroke: rewriting the field while the player
    // is still typing "0." would fight the typing.
    if (speedDragSlider)
        speedDragSlider->onValueChanged.AddListener(*this, [this](float v) { OnSpeedDragChange(v); });
    if (speedDragInputField)
        speedDragInputField->onEndEdit.AddListener(
            *this, [this](std::string text) { OnSpeedDragChange(std::string_view(text)); });
    if (maxDragForceSlider)
        maxDragForceSlider->onValueChanged.AddListener(*this, [this](float v) { OnMaxDragForceChange(v); });
    if (maxDragForceInputField)
        maxDragForceInputField->onEndEdit.AddListener(
            *this, [this](std::string text) { OnMaxDragForceChange(std::string_view(text)); });
    setSpeedDrag(speedDrag());
    setMaxDragForce(maxDragForce());
}

}  // namespace game
