/*
 * Fade groups enlist on their object's RectTransform while enabled, and an interaction query walks
 * from a node up through its ancestors, stopping at the first refusal.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine::ui {

void CanvasGroup::setAlpha(float a) {
    // NaN is tested first because it would pass through std::clamp unchanged; it becomes 0, fully
    // transparent.
    alpha_ = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f);
}

void CanvasGroup::OnEnable() {
    RectTransform& rt = RectOf(gameObject());
    rt.groups_.push_back(this);
    listedOn_ = rt;
}

void CanvasGroup::OnDisable() {
    if (RectTransform* rt = listedOn_.get()) std::erase(rt->groups_, this);
    listedOn_ = nullptr;
}

bool GroupsAllowInteraction(const Transform& node) {
    for (const Transform* t = &node; t; t = t->parent())
        if (const RectTransform* rt = FindRect(t->gameObject()))
            for (const CanvasGroup* g : rt->groups())
                if (!g->interactable()) return false;
    return true;
}

}  // namespace engine::ui
