#pragma once
// Tween shortcuts for widgets. Like the transform ones, each takes its widget as the target: it
// stops (without completing) when the widget is destroyed, and Tweens::KillTarget(widget) kills it.

#include "engine/tween/tween.h"

namespace engine::ui {

class CanvasGroup;

// The group's alpha, from its value when the tween begins.
Tween DOFade(CanvasGroup& group, float to, float duration);

}  // namespace engine::ui
