#pragma once
// The show/hide protocol of every panel. Headless builds have no fade groups or punch targets
// yet, so only the plain transition exists: Show activates the panel (after `delay`, by the
// delayed call "ActiveInTime") and runs its callback at once; Hide deactivates it at once. The
// animated kinds join when the panels get their widgets.

#include <functional>

#include "engine/core/component.h"

namespace game {

class PanelTransitions : public engine::Component {
  public:
    bool isShowing = false;

    PanelTransitions();

    virtual void Hide(float delay = 0) { Hide(false, delay); }
    virtual void Hide(bool obligue, float delay);
    virtual void Show(float delay = 0, std::function<void()> callback = {});
    virtual void ShowWithHide(float timeToHide, float delay = 0);

    void ActiveInTime();
    void DesactiveInTime();
};

}  // namespace game
