#pragma once
// The show/hide protocol of every panel: it activates or deactivates the panel's object, plays
// the entrance or exit chosen for the panel in the scene, and tells the caller when an entrance
// has finished. Tweens run on game time; a new Show or Hide kills the previous transition's
// tweens where they stand (their callbacks never run).
//
// Two rules keep the loading curtain from trapping the game:
//   - every entrance runs its callback when it ends, Scale included (it grows the panel from
//     nothing);
//   - a new Show or Hide cancels the panel's pending "ActiveInTime", "DesactiveInTime", "Hide"
//     and "SoundIn" calls, so a panel just shown is never hidden by an older call, and one just hidden is not
//     brought back.
// A hide also stops the fade group from taking touches at once, so a panel fading out never
// swallows a tap meant for what is underneath; a show gives the group back the blocking the
// scene gave it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

enum class TypeTransitions : int32_t { None = 0, Fade = 1, Punch = 2, Scale = 3 };

class PanelTransitions : public engine::Component {
  public:
    // Required for None, Fade and Punch shows and Fade hides; optional otherwise.
    engine::Ref<engine::ui::CanvasGroup> panelFade;
    engine::Ref<engine::ui::CanvasGroup> backgroundFadeForPunch;  // optional
    // Required when either type is Punch.
    engine::Ref<engine::Transform> panelPunch;
    TypeTransitions typeShow = TypeTransitions::None;
    TypeTransitions typeHide = TypeTransitions::None;
    float FadeTime = 0;  // seconds, every transition tween
    bool DesactiveWhenHide = true;
    // The tweens run on real time: a panel that shows while game time stands still.
    bool unscaledTime = false;
    // The effects heard when the panel appears (after a Show's delay) and when a shown panel is
    // hidden.
    std::string SoundEventIn = "Panel_In";
    std::string SoundEventOut = "Panel_Out";
    bool isShowing = false;

    PanelTransitions();

    virtual void Hide(float delay = 0) { Hide(false, delay); }
    // `obligue` cuts a Fade or Scale exit short: the panel is invisible at once and inactive
    // after `delay`.
    virtual void Hide(bool obligue, float delay);
    // Active now or after `delay`; `callback` runs when the entrance ends (inside Show for None).
    virtual void Show(float delay = 0, std::function<void()> callback = {});
    // Show(delay), then Hide(0) `timeToHide` seconds from now.
    virtual void ShowWithHide(float timeToHide, float delay = 0);

    void ActiveInTime();
    void DesactiveInTime();

  private:
    void StopTransition();
    void Track(engine::Tween tween) {
        if (unscaledTime) tween.SetUnscaled();
        listTweens.push_back(std::move(tween));
    }

    std::vector<engine::Tween> listTweens;
    bool blocksWhenShown_ = true;
    bool blockingKnown_ = false;
};

}  // namespace game
