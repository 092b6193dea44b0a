/*
 * Builds each tween from a getter and a setter over one property, then ties it to the object with
 * SetTarget. The lambdas run after the function has returned, so they capture an engine Ref by
 * value rather than the reference parameter.
 */
#include "game/util/tween_extensions.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"

namespace game::TweenExtensions {

namespace {

// Accepts digits with an optional leading minus and nothing else: "-12" gives -12, while "+5", "
// 5", "5 " and a number too large for int all throw.
int ParseInteger(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it cannot use, so stopping short of the end
    // has to be tested separately from the error code.
    if (error != std::errc() || stop != end || text.empty())
        throw std::invalid_argument(fmt::format("DOTextValue: \"{}\" is not a whole number", text));
    return value;
}

}  // namespace

engine::Tween DOValue(engine::ui::Scrollbar& target, float endValue, float duration) {
    engine::Ref<engine::ui::Scrollbar> bar = target;
    return engine::Tweens::To<float>([bar] { return bar->value(); }, [bar](float v) { bar->setValue(v); },
                                     endValue, duration)
        .SetTarget(target);
}

engine::Tween DOTextValue(engine::ui::Text& target, int endValue, float duration) {
    engine::Ref<engine::ui::Text> label = target;
    // The setter's std::to_string output is always text that ParseInteger can read back.
    return engine::Tweens::To<int>([label] { return ParseInteger(label->text()); },
                                   [label](int v) { label->setText(std::to_string(v)); }, endValue, duration)
        .SetTarget(target);
}

engine::Tween DOFieldOfView(engine::Camera& target, float endValue, float duration) {
    engine::Ref<engine::Camera> camera = target;
    return engine::Tweens::To<float>([camera] { return camera->fieldOfView; },
                                     [camera](float v) { camera->fieldOfView = v; }, endValue, duration)
        .SetTarget(target);
}

}  // namespace game::TweenExtensions
