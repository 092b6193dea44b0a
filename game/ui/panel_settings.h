#pragma once
// The settings card, opened from the menu's gear and from the pause card: the sound switch, the
// haptics switch, the language list (each language by its own name, the one in use marked) and
// Close. It plays on real time, as game time stands still under the pause card.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/events_manager.h"
#include "game/ui/panel_transitions.h"

namespace game {

class PanelSettings : public PanelTransitions {
  public:
    struct LanguageButton {
        std::string code;
        engine::Ref<engine::ui::Image> face;
    };

    engine::Ref<engine::ui::Text> hapticsState;  // ON / OFF
    std::vector<LanguageButton> languages;
    engine::Color chosenColor, otherColor;

    PanelSettings();

    void Open();
    void Close();
    void ToggleHaptics();
    // The player's pick: stored, and every text shown again in it at once.
    void ChooseLanguage(const std::string& code);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();
    EventsManager::ActionEvent onChangeLanguage_;
};

}  // namespace game
