// The settings card: the sound and haptics switches, the languages by their own names, CLOSE.

#include "content/ui/game_panels.h"
#include "content/ui/widgets.h"
#include "game/sound/sound_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/panel_pause.h"
#include "game/ui/panel_settings.h"
#include "game/ui/texts.h"

namespace content::ui::detail {

using engine::ui::RectTransform;

namespace {

// Also given to the panel as `otherColor`, so a language that is not chosen looks the same as when
// it was built.
const engine::Color kRow{0.93f, 0.94f, 0.98f, 1};

// A row of the card with its caption on the left; the whole row is the switch.
RectTransform& SwitchRow(const std::string& name, RectTransform& card, const UiArt& art, float y,
                         const std::string& captionKey, engine::ui::Image*& face) {
    RectTransform& row = Place(name, card, kTop, {0, y}, {760, 150});
    // The caller gets the row's image through `face` to use as the button's target graphic. The
    // next call overwrites that pointer.
    face = &RoundedBox(row, art, kRow);
    game::Localize(Write(Place("Caption", row, {0, 0.5f}, {40, 0}, {430, 100}), "", 56, colors::kInk, true,
                         engine::TextAnchor::MiddleLeft),
                   captionKey);
    return row;
}

}  // namespace

// Runs after the builders that add to `out.settingsOpeners` and after BuildPause. A button added
// to the list later would never be wired to this card.
void BuildSettings(RectTransform& canvas, const UiArt& art, GamePanels& out) {
    RectTransform* content = nullptr;
    auto& settings = MakePanel<game::PanelSettings>("PanelSettings", canvas, content,
                                                    engine::Color{0.04f, 0.06f, 0.16f, 0.6f});
    settings.typeShow = game::TypeTransitions::Punch;
    settings.typeHide = game::TypeTransitions::Fade;
    settings.FadeTime = 0.3f;
    settings.chosenColor = colors::kGreen;
    settings.otherColor = kRow;

    // Two languages a row; a card that grows with the list keeps CLOSE below the last row.
    const auto& languages = game::Texts::Languages();
    // Adding one before the integer division rounds an odd count up. Five languages give 6 / 2 = 3
    // rows and a card 950 + 450 = 1400 high, while four give 5 / 2 = 2 rows and 1250.
    const float rows = static_cast<float>((languages.size() + 1) / 2);
    RectTransform& card = Place("Card", *content, kCentre, {0, 40}, {940, 950 + 150 * rows});
    RoundedBox(card, art, colors::kWhite);
    game::Localize(Write(Place("Title", card, kTop, {0, -50}, {860, 120}), "", 88, colors::kInk),
                   "settings.title");

    engine::ui::Image* face = nullptr;
    RectTransform& sound = SwitchRow("Sound", card, art, -200, "settings.sound", face);
    RectTransform& disc = Place("Disc", sound, {1, 0.5f}, {-20, 0}, {120, 120});
    Paint(disc, art.disc, colors::kInk).setRaycastTarget(false);
    // `face` is still the sound row's image here. This call has to stay above the haptics row,
    // which points `face` at its own.
    SoundSwitch(sound, *face, Place("Icon", disc, kCentre, {0, 0}, {92, 92}), art);

    RectTransform& haptics = SwitchRow("Haptics", card, art, -375, "settings.haptics", face);
    RectTransform& pill = Place("State", haptics, {1, 0.5f}, {-20, 0}, {230, 110});
    RoundedBox(pill, art, colors::kInk).setRaycastTarget(false);
    // Left empty, as the words depend on the haptics setting. The panel holds the text so that it
    // can fill it in.
    settings.hapticsState = Write(pill, "", 56, colors::kWhite);
    auto& hapticsButton = haptics.gameObject().AddComponent<engine::ui::Button>();
    hapticsButton.setTargetGraphic(face);
    hapticsButton.onClick.AddListener(settings, [&settings] {
        settings.ToggleHaptics();
        game::SoundManager::Play(game::Sounds::kTap);
    });

    game::Localize(Write(Place("LanguageCaption", card, kTop, {0, -560}, {860, 80}), "", 52, colors::kInk),
                   "settings.language");
    for (size_t i = 0; i < languages.size(); ++i) {
        const game::Language& language = languages[i];
        // Even indices go left and odd ones right, and `i / 2` drops the remainder to give the
        // row. Index 3 lands at x = 200, y = -660 - 150 = -810. Boxes of 380 x 130 on steps of 400
        // and 150 leave gaps of 20 both ways.
        const float x = i % 2 == 0 ? -200.0f : 200.0f, y = -660.0f - 150.0f * static_cast<float>(i / 2);
        RectTransform& box = Place(language.code, card, kTop, {x, y}, {380, 130});
        engine::ui::Image& languageFace = RoundedBox(box, art, kRow);
        RectTransform& label = Fill("Label", box);
        label.setSizeDelta({-40, -20});
        // The name is shown as it stands and not looked up as a key, so players can find their own
        // language whichever one is in use.
        game::LocalizedText::Of(Write(label, "", 52, colors::kInk)).ShowPlain(language.name);
        auto& button = box.gameObject().AddComponent<engine::ui::Button>();
        button.setTargetGraphic(&languageFace);
        // The listener keeps its own copy of the code, so it does not depend on the loop's
        // reference when a click comes.
        const std::string code = language.code;
        button.onClick.AddListener(settings, [&settings, code] {
            settings.ChooseLanguage(code);
            game::SoundManager::Play(game::Sounds::kTap);
        });
        // Pairs each code with its button's face, which lets the panel find the one to paint in
        // `chosenColor`.
        settings.languages.push_back({code, languageFace});
    }

    engine::ui::Button& close = BigButton("Close", card, art, kBottom, {0, 50}, {640, 200}, "settings.close",
                                          colors::kOrange, colors::kOrangeShade);
    close.onClick.AddListener(settings, [&settings] { settings.Close(); });

    // Empty references are skipped. An opener keeps the listeners it already has, so the pause
    // card's row plays its tap as well as opening this card.
    for (const engine::Ref<engine::ui::Button>& opener : out.settingsOpeners)
        if (opener) opener->onClick.AddListener(settings, [&settings] { settings.Open(); });
    // Tells the Back handler which card can lie over the pause card. If the canvas has no
    // PauseOnBack, the link is skipped without an error.
    if (auto* back = canvas.gameObject().GetComponent<game::PauseOnBack>()) back->over = settings;
    settings.gameObject().SetActive(false);
    out.settings = settings;
}

}  // namespace content::ui::detail
