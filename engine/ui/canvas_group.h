#pragma once
// A fade group: its alpha multiplies everything drawn in its subtree, `interactable` false makes
// the controls below ignore presses, and `blocksRaycasts` false lets touches fall through the
// whole subtree to whatever lies beneath (another widget, or the game). A fully transparent group
// still takes touches unless it stops blocking them: hide a panel by fading it out *and* turning
// blocksRaycasts off (or by deactivating it). Nested groups combine: alphas multiply, and any
// group that says no to interaction or raycasts says no for its whole subtree.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class CanvasGroup final : public Component {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a);  // limited to 0..1
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // List the group on its object's RectTransform while it is enabled.
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<RectTransform> listedOn_;
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// Whether the enabled groups at and above `node` allow interaction.
bool GroupsAllowInteraction(const Transform& node);

}  // namespace engine::ui
