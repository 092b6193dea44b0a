/*
 * Keeps an icon in step with the sound switch. Toggle only flips the switch; the icon follows
 * through the change event, which is subscribed while the component is enabled.
 */
#include "game/ui/sound_toggle.h"

#include "game/sound/sound_manager.h"

namespace game {

void SoundToggle::Toggle() {
    SoundManager::ToggleSound();
}

void SoundToggle::OnEnable() {
    onChangeSound_ = EventsManager::OnChangeSound().Subscribe(*this, &SoundToggle::Refresh);
    // Changes made while this was disabled were not heard, so the icon catches up here.
    Refresh();
}

void SoundToggle::OnDisable() {
    EventsManager::OnChangeSound().Unsubscribe(onChangeSound_);
}

void SoundToggle::Refresh() {
    if (icon) icon->setSprite(SoundManager::IsSoundOn() ? spriteOn : spriteOff);
}

}  // namespace game
