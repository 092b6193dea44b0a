/*
 * Switches a panel's object on and off along with its tweens, sounds and touch blocking. Show and
 * Hide both begin with StopTransition, which clears the previous transition's tweens and named
 * calls, and then set up their own. Delayed steps go through Invoke under the names registered in
 * the constructor, while tweens carry the delay themselves. isShowing records the last request and
 * decides whether a sound is due.
 */
#include "game/ui/panel_transitions.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/sound/sound_manager.h"

namespace game {

namespace {
// The names registered in the constructor, which StopTransition cancels. A delayed call added to
// the transitions must be listed here too, or it will outlive the transition that scheduled it.
constexpr const char* kPendingCalls[] = {"ActiveInTime", "DesactiveInTime", "Hide", "SoundIn"};
}

PanelTransitions::PanelTransitions() {
    RegisterInvokable("ActiveInTime", [this] { ActiveInTime(); });
    RegisterInvokable("DesactiveInTime", [this] { DesactiveInTime(); });
    RegisterInvokable("Hide", [this] { Hide(0); });
    RegisterInvokable("SoundIn", [this] { SoundManager::Play(SoundEventIn); });
}

void PanelTransitions::StopTransition() {
    // Whether the shown panel takes touches is the scene's choice (an overlay may let them fall
    // through to the game); it is read once, before any hide has turned it off.
    if (panelFade && !blockingKnown_) {
        blocksWhenShown_ = panelFade->blocksRaycasts();
        blockingKnown_ = true;
    }
    for (engine::Tween& t : listTweens) t.Kill(false);
    listTweens.clear();
    for (const char* name : kPendingCalls) CancelInvoke(name);
}

void PanelTransitions::Show(float delay, std::function<void()> callback) {
    StopTransition();
    // The entrance is heard when the panel appears; showing a shown panel again is silent.
    if (!isShowing) {
        if (delay > 0)
            Invoke("SoundIn", delay);
        else
            SoundManager::Play(SoundEventIn);
    }
    if (delay > 0)
        Invoke("ActiveInTime", delay);
    else
        ActiveInTime();
    isShowing = true;
    // A Scale hide leaves the panel at scale 0, and a killed tween leaves it partway, so each show
    // starts from full size. The Scale case below then sets its own start of 0.
    transform().setLocalScale(engine::Vec3(1));
    if (panelFade) panelFade->setBlocksRaycasts(blocksWhenShown_);
    switch (typeShow) {
        case TypeTransitions::None:
            panelFade->setAlpha(1);
            // With no tween to wait for, the callback runs before Show returns, even when a delay
            // puts off the activation.
            if (callback) callback();
            break;
        case TypeTransitions::Fade:
            panelFade->setAlpha(0);
            // The tween waits as long as the activation does. With a delay of 0.5 and a FadeTime
            // of 0.3, the fade ends and the callback runs at 0.8 seconds.
            Track(
                engine::ui::DOFade(*panelFade, 1, FadeTime).SetDelay(delay).OnComplete(std::move(callback)));
            break;
        case TypeTransitions::Punch:
            // An earlier fade out may have left the group at alpha 0, and the punch itself changes
            // only the scale.
            panelFade->setAlpha(1);
            if (backgroundFadeForPunch) {
                backgroundFadeForPunch->setAlpha(0);
                Track(engine::ui::DOFade(*backgroundFadeForPunch, 1, FadeTime).SetDelay(delay));
            }
            // A Punch hide shrinks this transform to 0.3, so it has to be restored before the
            // punch plays around it.
            panelPunch->setLocalScale(engine::Vec3(1));
            Track(engine::DOPunchScale(*panelPunch, engine::Vec3(0.1f), FadeTime, 4, 1)
                      .SetDelay(delay)
                      .OnComplete(std::move(callback)));
            break;
        case TypeTransitions::Scale:
            // Grows from nothing; whoever waits for the entrance (the loading curtain's callers)
            // is called when it is full size.
            if (panelFade) panelFade->setAlpha(1);
            transform().setLocalScale(engine::Vec3(0));
            Track(engine::DOScale(transform(), 1.0f, FadeTime)
                      .SetEase(engine::Ease::OutBack)
                      .SetDelay(delay)
                      .OnComplete(std::move(callback)));
            break;
    }
}

void PanelTransitions::Hide(bool obligue, float delay) {
    StopTransition();
    if (isShowing) SoundManager::Play(SoundEventOut);
    // An entrance cut off midway can leave any scale; the exit starts from full size.
    transform().setLocalScale(engine::Vec3(1));
    if (panelFade) panelFade->setBlocksRaycasts(false);
    // Deactivates now, or after `delay` by the named call.
    auto deactivateAfter = [this](float after) {
        if (after > 0)
            Invoke("DesactiveInTime", after);
        else
            DesactiveInTime();
    };
    switch (typeHide) {
        case TypeTransitions::Punch: {
            if (panelFade) Track(engine::ui::DOFade(*panelFade, 0, FadeTime).SetDelay(delay));
            // The callback runs on a later frame, when the panel may already be destroyed, so it
            // holds a Ref it can test. With a FadeTime of 0.4 it comes after 0.2 seconds.
            engine::Ref<PanelTransitions> self(this);
            // The shrink starts at once, whatever the delay, and always ends the panel.
            Track(engine::DOScale(*panelPunch, 0.3f, FadeTime * 0.5f)
                      .SetEase(engine::Ease::InBack)
                      .OnComplete([self] {
                          if (self) self->DesactiveInTime();
                      }));
            break;
        }
        case TypeTransitions::Fade:
            if (obligue) {
                panelFade->setAlpha(0);
                if (DesactiveWhenHide) deactivateAfter(delay);
            } else {
                Track(engine::ui::DOFade(*panelFade, 0, FadeTime).SetDelay(delay));
                // The extra 0.1 lets the fade finish first: with a FadeTime of 0.3 and a delay of
                // 0.2, the fade ends at 0.5 and the object goes inactive at 0.6.
                if (DesactiveWhenHide) Invoke("DesactiveInTime", FadeTime + delay + 0.1f);
            }
            break;
        case TypeTransitions::None:
            // This exit has nothing to play, so it consults neither the delay nor
            // DesactiveWhenHide.
            DesactiveInTime();
            break;
        case TypeTransitions::Scale:
            if (obligue) {
                transform().setLocalScale(engine::Vec3(0));
                if (DesactiveWhenHide) deactivateAfter(delay);
            } else {
                engine::Ref<PanelTransitions> self(this);
                // Copied now, so the exit keeps the choice in force when it began even if the
                // field changes meanwhile.
                const bool deactivate = DesactiveWhenHide;
                Track(engine::DOScale(transform(), 0.0f, FadeTime)
                          .SetEase(engine::Ease::InBack)
                          .SetDelay(delay)
                          .OnComplete([self, deactivate] {
                              if (self && deactivate) self->DesactiveInTime();
                          }));
            }
            break;
    }
    isShowing = false;
}

void PanelTransitions::ShowWithHide(float timeToHide, float delay) {
    Show(delay);
    // Must come after Show, which cancels any pending "Hide". The time runs from this call, not
    // from the appearance: a timeToHide of 2 with a delay of 0.5 leaves 1.5 seconds on screen
    // before the exit starts.
    Invoke("Hide", timeToHide);
}

void PanelTransitions::ActiveInTime() {
    gameObject().SetActive(true);
}

void PanelTransitions::DesactiveInTime() {
    gameObject().SetActive(false);
}

}  // namespace game
