// The pause card: RESUME, the sound switch, the settings and QUIT, over a dimmed screen.

#include "content/ui/game_panels.h"
#include "content/ui/widgets.h"
#include "game/sound/sound_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/panel_pause.h"

namespace content::ui::detail {

using engine::ui::RectTransform;

// Fills `out.pause` and leaves two things for BuildSettings to finish: the settings row's button
// in `out.settingsOpeners`, and the PauseOnBack component on the canvas. Both have to exist before
// BuildSettings runs, so the pause card is built first.
void BuildPause(RectTransform& canvas, const UiArt& art, GamePanels& out) {
    RectTransform* content = nullptr;
    auto& pause =
        MakePanel<game::PanelPause>("PanelPause", canvas, content, engine::Color{0.04f, 0.06f, 0.16f, 0.6f});
    pause.typeShow = game::TypeTransitions::Punch;
    pause.typeHide = game::TypeTransitions::Fade;
    pause.FadeTime = 0.3f;

    RectTransform& card = Place("Card", *content, kCentre, {0, 60}, {900, 1200});
    RoundedBox(card, art, colors::kWhite);
    game::Localize(Write(Place("Title", card, kTop, {0, -60}, {820, 130}), "", 96, colors::kInk),
                   "pause.title");

    engine::ui::Button& resume = BigButton("Resume", card, art, kTop, {0, -240}, {720, 220}, "pause.resume",
                                           colors::kGreen, colors::kGreenShade);
    // The capture refers to the panel object itself, not to the local name, so it stays good after
    // this function returns for as long as the panel lives.
    resume.onClick.AddListener(pause, [&pause] { pause.Resume(); });

    // The whole row is the switch; the speaker at its right end shows how it stands.
    RectTransform& sound = Place("Sound", card, kTop, {0, -510}, {720, 170});
    engine::ui::Image& row = RoundedBox(sound, art, {0.93f, 0.94f, 0.98f, 1});
    game::Localize(Write(Place("Caption", sound, {0, 0.5f}, {40, 0}, {420, 110}), "", 60, colors::kInk, true,
                         engine::TextAnchor::MiddleLeft),
                   "pause.sound");
    RectTransform& disc = Place("Disc", sound, {1, 0.5f}, {-30, 0}, {130, 130});
    // The disc is decoration on the row. Left out of raycasts, it cannot take a press meant for
    // the switch.
    Paint(disc, art.disc, colors::kInk).setRaycastTarget(false);
    SoundSwitch(sound, row, Place("Icon", disc, kCentre, {0, 0}, {100, 100}), art);

    // The settings row opens the settings card over this one.
    RectTransform& settings = Place("Settings", card, kTop, {0, -710}, {720, 170});
    engine::ui::Image& settingsRow = RoundedBox(settings, art, {0.93f, 0.94f, 0.98f, 1});
    game::Localize(Write(Place("Caption", settings, {0, 0.5f}, {40, 0}, {480, 110}), "", 60, colors::kInk,
                         true, engine::TextAnchor::MiddleLeft),
                   "pause.settings");
    RectTransform& gear = Place("Disc", settings, {1, 0.5f}, {-30, 0}, {130, 130});
    Paint(gear, art.disc, colors::kInk).setRaycastTarget(false);
    Gear(Place("Icon", gear, kCentre, {0, 0}, {100, 100}));
    auto& opener = settings.gameObject().AddComponent<engine::ui::Button>();
    opener.setTargetGraphic(&settingsRow);
    // Only the tap sound is bound here. The settings panel does not exist yet, so BuildSettings
    // adds the listener that opens it.
    opener.onClick.AddListener([] { game::SoundManager::Play(game::Sounds::kTap); });
    out.settingsOpeners.push_back(opener);

    engine::ui::Button& quit = BigButton("Quit", card, art, kBottom, {0, 60}, {720, 220}, "pause.quit",
                                         colors::kOrange, colors::kOrangeShade);
    quit.onClick.AddListener(pause, [&pause] { pause.Quit(); });

    // Placed on the canvas rather than on the panel, because the panel is switched off on the next
    // line and has to be opened from outside itself.
    canvas.gameObject().AddComponent<game::PauseOnBack>().panel = pause;
    pause.gameObject().SetActive(false);
    out.pause = pause;
}

}  // namespace content::ui::detail
