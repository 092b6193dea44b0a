/*
 * Keeps the settings card in step with the haptics switch and the language: changes made here end
 * in Refresh, which reads both from their owners instead of keeping copies.
 */
#include "game/ui/panel_settings.h"

#include "game/ui/language_choice.h"
#include "game/ui/localized_text.h"
#include "game/ui/texts.h"
#include "game/util/haptics_helper.h"

namespace game {

PanelSettings::PanelSettings() {
    unscaledTime = true;
}

void PanelSettings::Open() {
    Show();
}

void PanelSettings::Close() {
    Hide();
}

void PanelSettings::ToggleHaptics() {
    HapticsHelper::SetHapticsOn(!HapticsHelper::IsHapticsOn());
    Refresh();
    HapticsHelper::SoftImpact();  // felt when the switch turns them on
}

void PanelSettings::ChooseLanguage(const std::string& code) {
    LanguageChoice::Choose(code);
    Refresh();
}

void PanelSettings::OnEnable() {
    // Subscribed only while enabled; the Refresh that follows catches whatever changed while the
    // card was hidden.
    onChangeLanguage_ = EventsManager::OnChangeLanguage().Subscribe(*this, &PanelSettings::Refresh);
    Refresh();
}

void PanelSettings::OnDisable() {
    EventsManager::OnChangeLanguage().Unsubscribe(onChangeLanguage_);
}

void PanelSettings::Refresh() {
    if (hapticsState) Localize(*hapticsState, HapticsHelper::IsHapticsOn() ? "settings.on" : "settings.off");
    // Recolours all the buttons, so the previous choice loses its mark without being remembered.
    for (const LanguageButton& b : languages)
        if (b.face) b.face->setColor(b.code == Texts::Current() ? chosenColor : otherColor);
}

}  // namespace game
