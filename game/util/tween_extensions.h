#pragma once
// Tweens for three properties the tween library has no shortcut for. Each starts at once (from
// the property's value when it begins), targets the given object, so it stops with it and
// Tweens::KillTarget finds it, and is returned for further settings.

#include "engine/tween/tween.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Scrollbar;
class Text;
}  // namespace engine::ui

namespace game::TweenExtensions {

// The scroll bar's value.
engine::Tween DOValue(engine::ui::Scrollbar& target, float endValue, float duration);
// A whole number shown by the label: it starts from the label's text read as a decimal integer
// (a label that does not hold one ends the tween with a logged error) and writes every step back
// as decimal text.
engine::Tween DOTextValue(engine::ui::Text& target, int endValue, float duration);
// The camera's vertical field of view, degrees.
engine::Tween DOFieldOfView(engine::Camera& target, float endValue, float duration);

}  // namespace game::TweenExtensions
