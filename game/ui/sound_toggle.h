#pragma once
// The menu's sound switch: a press turns the sound off or on (SoundManager stores it and
// announces it), and the icon shows the switch as it stands, whoever changed it.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/core/events_manager.h"

namespace game {

class SoundToggle : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> icon;
    engine::ui::Sprite spriteOn, spriteOff;

    // Bound in the scene to the switch's button.
    void Toggle();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();
    EventsManager::ActionEvent onChangeSound_;
};

}  // namespace game
