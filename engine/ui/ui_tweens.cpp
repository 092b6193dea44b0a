#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

Tween DOFade(CanvasGroup& group, float to, float duration) {
    // The raw pointer is safe: the tween dies with its target.
    CanvasGroup* g = &group;
    return Tweens::To<float>([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, to, duration)
        .SetTarget(group);
}

}  // namespace engine::ui
