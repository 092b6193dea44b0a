#include "content/ui/game_panels.h"

#include "content/ui/widgets.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "game/sound/sound_manager.h"
#include "game/ui/coin_counter.h"
#include "game/ui/emojis.h"
#include "game/ui/finger_swipe_anim.h"
#include "game/ui/game_messages.h"
#include "game/ui/localized_text.h"
#include "game/ui/office_men_counter.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_menu.h"
#include "game/ui/panel_top_game.h"
#include "game/ui/portrait_canvas_fit.h"
#include "game/ui/sound_toggle.h"
#include "game/ui/wide_screen_layout.h"

namespace content::ui {

using engine::ui::RectTransform;

namespace {

// The top row, left to right: this run's coins, the followers gathered, the balance. Each pill is
// wide enough for its largest count (three digits, three and three, five) beside its icon.
constexpr float kTopRowY = -48, kPillHeight = 120;

// A dark translucent pill at a screen edge holding a coin and a number.
engine::ui::Text& CoinPill(const std::string& name, RectTransform& parent, const UiArt& art, Anchor anchor,
                           Vec2 offset, engine::ui::Image** icon = nullptr) {
    RectTransform& pill = Place(name, parent, anchor, offset, {340, kPillHeight});
    RoundedBox(pill, art, colors::kPill);
    engine::ui::Image& coin = CoinIcon("Coin", pill, art, {0, 0.5f}, {14, 0}, 88);
    if (icon) *icon = &coin;
    RectTransform& number = Place("Amount", pill, {1, 0.5f}, {-22, 0}, {220, 110});
    return Write(number, "0", 60, colors::kWhite, true, engine::TextAnchor::MiddleRight);
}

}  // namespace

namespace detail {

void SoundSwitch(RectTransform& rect, engine::ui::Image& face, RectTransform& iconBox, const UiArt& art) {
    auto& toggle = rect.gameObject().AddComponent<game::SoundToggle>();
    toggle.icon = Paint(iconBox, art.speaker, colors::kWhite);
    toggle.icon->setRaycastTarget(false);
    toggle.spriteOn = art.speaker;
    toggle.spriteOff = art.speakerOff;
    auto& button = rect.gameObject().AddComponent<engine::ui::Button>();
    button.setTargetGraphic(&face);
    button.onClick.AddListener(toggle, [&toggle] {
        toggle.Toggle();
        game::SoundManager::Play(game::Sounds::kTap);  // heard when the switch turns the sound on
    });
}

void Gear(RectTransform& box) {
    Write(box, "\u2699", box.sizeDelta().y, colors::kWhite, false).setRaycastTarget(false);
}

void BuildMenu(RectTransform& canvas, const UiArt& art, GamePanels& out) {
    RectTransform* content = nullptr;
    auto& menu = MakePanel<game::PanelMenu>("PanelMenu", canvas, content);
    menu.typeShow = game::TypeTransitions::Fade;
    menu.FadeTime = 0.3f;

    menu.textCoins = CoinPill("Coins", *content, art, kTopRight, {-36, kTopRowY});
    ShadowedLabel("Title", *content, kTop, {0, -290}, {1040, 260}, "Hopline", 200);
    game::Localize(ShadowedLabel("Tagline", *content, kTop, {0, -545}, {1000, 90}, "", 60), "menu.tagline");

    RectTransform& level = Place("LevelMenu", *content, kCentre, {0, 160}, {480, 290});
    RoundedBox(level, art, {1, 1, 1, 0.94f});
    menu.textLevel = Write(Fill("Text", level), "Level \n1", 84, colors::kInk);
    menu.levelMenu = level.gameObject();
    // A wide screen has only the reference height, which a notch's strip at the bottom shortens
    // further: the card, lower and flatter, stays clear of the tagline above it.
    content->gameObject().AddComponent<game::WideScreenLayout>().Add(level, {0, 150}, {480, 250});

    game::Localize(ShadowedLabel("NameCaption", *content, kCentre, {0, -60}, {760, 80}, "", 52),
                   "menu.nameCaption");
    RectTransform& field = Place("Name", *content, kCentre, {0, -180}, {760, 150});
    RoundedBox(field, art, colors::kWhite);
    RectTransform& typed = Fill("Text", field);
    typed.setSizeDelta({-60, 0});
    engine::ui::Text& text = Write(typed, "", 72, colors::kInk);
    engine::ui::Text& hint = game::Localize(
        Write(Fill("Placeholder", field), "", 64, {0.6f, 0.62f, 0.7f, 1}, false), "menu.namePlaceholder");
    auto& input = field.gameObject().AddComponent<engine::ui::InputField>();
    input.setTextComponent(&text);
    input.setPlaceholder(&hint);
    input.setCharacterLimit(16);
    menu.inputName = input;

    engine::ui::Button& play = BigButton("Play", *content, art, kBottom, {0, 300}, {720, 250}, "menu.play",
                                         colors::kGreen, colors::kGreenShade);
    play.onClick.AddListener(menu, [&menu] { menu.Play(); });
    input.onEndEdit.AddListener(menu, [&menu](const std::string&) { menu.ChangeName(); });

    // The sound switch, in the corner opposite the coins; made after PLAY, which stays the
    // first button a finger finds.
    RectTransform& sound = Place("Sound", *content, kTopLeft, {36, -48}, {120, 120});
    engine::ui::Image& disc = Paint(sound, art.disc, colors::kPill);
    SoundSwitch(sound, disc, Place("Icon", sound, kCentre, {0, 0}, {96, 96}), art);
    // The settings gear, beside the speaker.
    RectTransform& gear = Place("Settings", *content, kTopLeft, {180, -48}, {120, 120});
    auto& opener = gear.gameObject().AddComponent<engine::ui::Button>();
    opener.setTargetGraphic(&Paint(gear, art.disc, colors::kPill));
    opener.onClick.AddListener([] { game::SoundManager::Play(game::Sounds::kTap); });
    Gear(Place("Icon", gear, kCentre, {0, 0}, {96, 96}));
    out.settingsOpeners.push_back(opener);
    out.menu = menu;
}

void BuildTopGame(RectTransform& canvas, const UiArt& art, GamePanels& out) {
    RectTransform* content = nullptr;
    auto& top = MakePanel<game::PanelTopGame>("PanelTopGame", canvas, content);
    top.typeShow = game::TypeTransitions::Fade;
    top.FadeTime = 0.3f;
    engine::ui::Image* icon = nullptr;
    top.textCoins = CoinPill("Coins", *content, art, kTopRight, {-36, kTopRowY}, &icon);
    top.imgCoins = icon;
    PassTouchesThrough(*content);
    out.top = top;
}

void BuildGame(RectTransform& canvas, const UiArt& art, engine::Transform& effectsParent, GamePanels& out) {
    RectTransform* content = nullptr;
    auto& panel = MakePanel<game::PanelGame>("PanelGame", canvas, content);
    panel.typeShow = game::TypeTransitions::Fade;
    panel.FadeTime = 0.3f;

    // This run's coins, top left, opposite the balance: a caption over a coin and the count.
    RectTransform& run = Place("RunCoins", *content, kTopLeft, {36, kTopRowY}, {250, kPillHeight});
    RoundedBox(run, art, colors::kPill);
    // Sized to stay readable on a phone held sideways, where the whole canvas is drawn small.
    RectTransform& caption = Place("Caption", run, kTop, {0, -4}, {250, 50});
    game::Localize(Write(caption, "", 46, colors::kCoin), "run.caption");
    CoinIcon("Coin", run, art, {0, 0}, {20, 12}, 58);
    RectTransform& runAmount = Place("Amount", run, {1, 0}, {-20, 6}, {150, 72});
    run.gameObject().AddComponent<game::CoinCounter>().coinAmountText =
        Write(runAmount, "0", 60, colors::kWhite, true, engine::TextAnchor::MiddleRight);

    // Level progress: this level's number, the bar, the next one.
    RectTransform& progress = Place("Progress", *content, kTop, {0, -210}, {880, 120});
    RectTransform& current = Place("Level", progress, {0, 0.5f}, {0, 0}, {120, 120});
    Paint(current, art.disc, colors::kOrange);
    panel.levelText = Write(Fill("Text", current), "1", 64, colors::kWhite);
    RectTransform& next = Place("NextLevel", progress, {1, 0.5f}, {0, 0}, {120, 120});
    Paint(next, art.disc, colors::kWhite);
    panel.levelNextText = Write(Fill("Text", next), "2", 64, colors::kOrange);
    RectTransform& track = Place("Bar", progress, kCentre, {0, 0}, {600, 48});
    RoundedBox(track, art, colors::kPill);
    RectTransform& handle = Fill("Done", track);
    RoundedBox(handle, art, colors::kOrange);
    auto& bar = track.gameObject().AddComponent<engine::ui::Scrollbar>();
    bar.setHandleRect(&handle);
    bar.setInteractable(false);
    panel.scrollbarProgress = bar;

    // Sideways there is no width to spare in the row and no size to lose: a longer caption takes
    // a second line in a taller pill, and the level bar moves down out of its way.
    auto& wide = content->gameObject().AddComponent<game::WideScreenLayout>();
    wide.Add(run, {36, kTopRowY}, {250, 180});
    wide.Add(caption, {0, -4}, {250, 104});
    wide.Add(progress, {0, -240}, {880, 120});

    // Followers gathered out of those the level's gates give, in the top row between the coins:
    // below it the far course meets the sky, where the gates' labels pass.
    RectTransform& men = Place("OfficeMen", *content, kTop, {-45, kTopRowY}, {370, kPillHeight});
    RoundedBox(men, art, colors::kPill);
    Paint(Place("Icon", men, {0, 0.5f}, {20, 0}, {70, 70}), art.person, colors::kWhite);
    auto& counter = men.gameObject().AddComponent<game::OfficeMenCounter>();
    RectTransform& amount = Place("Amount", men, {1, 0.5f}, {-20, 0}, {260, 100});
    counter.textAmount = Write(amount, "0/0", 56, colors::kWhite, true, engine::TextAnchor::MiddleRight);
    auto& tick = Paint(Place("Tick", men, {1, 0.5f}, {-40, 0}, {84, 84}), art.tick, colors::kWhite);
    tick.setEnabled(false);
    counter.tick = tick;
    // The burst plays in front of the camera, high in the view, just under the counter.
    engine::GameObject& burst = engine::GameObject::Create("OfficeMenBurst", &effectsParent);
    burst.transform().setLocalPosition({0, 2.1f, 4});
    burst.transform().setLocalRotation(engine::Euler(-90, 0, 0));
    engine::ParticleSettings sparks;
    sparks.looping = false;
    sparks.duration = 0.2f;
    sparks.rateOverTime = 0;
    sparks.bursts = {{0, 14}};
    sparks.startLifetime = {0.3f, 0.5f};
    sparks.startSpeed = {0.8f, 1.6f};
    sparks.startSize = {0.04f, 0.08f};
    sparks.shape = engine::EmitterShape::Sphere;
    sparks.shapeRadius = 0.05f;
    sparks.startColor = colors::kCoin;
    sparks.sizeAtEnd = 0.2f;
    auto& particles = burst.AddComponent<engine::ParticleSystem>(sparks);
    particles.playOnAwake = false;
    counter.particleSystem = particles;
    panel.officeMenCounter = counter;

    // High in the picture, over the course ahead: in the opening's close-up the runner's head
    // comes up to just below it.
    panel.text321 = ShadowedLabel("Countdown", *content, kTop, {0, -605}, {900, 180}, "", 180);

    // One of the level-start faces pops up over the course, between the level bar and the
    // countdown.
    auto& messages = content->gameObject().AddComponent<game::GameMessages>();
    const game::Emojis& emojis = game::Emojis::Instance();
    // Placed from the top, as the bar and the countdown are, so that a tall screen or a notch does
    // not bring them together; it punches about its centre.
    const auto faceBox = [&](const std::string& name) -> RectTransform& {
        RectTransform& box = Place(name, *content, kTop, {0, -480}, {240, 240});
        box.setPivot(kCentre);
        return box;
    };
    for (size_t i = 0; i < emojis.positive.size(); ++i) {
        auto& face = Paint(faceBox("Message" + std::to_string(i)), emojis.positive[i], colors::kWhite);
        face.setEnabled(false);
        messages.startMessages.emplace_back(&face);
    }
    auto& end = Paint(faceBox("EndMessage"), emojis.positive.front(), colors::kWhite);
    end.setEnabled(false);
    messages.endMessage = end;
    panel.gameMessages = messages;

    // The tutorial hand, low on the screen where the thumb is: it holds to the right of the runner
    // and drags under the two-way arrow; its caption says the gesture.
    auto& arrow = Paint(Place("ArrowTwoWays", *content, kBottom, {0, 560}, {560, 224}), art.arrowTwoWays,
                        colors::kPill);
    panel.arrowTwoWays = arrow;
    RectTransform& fingerRoot = Fill("Finger", *content);
    auto& hand = fingerRoot.gameObject().AddComponent<game::FingerSwipeAnim>();
    panel.handHoldPoint = Place("HoldPoint", fingerRoot, kBottom, {250, 560}, {0, 0}).transform();
    panel.handSwipeFrom = Place("SwipeFrom", fingerRoot, kBottom, {-200, 470}, {0, 0}).transform();
    panel.handSwipeTo = Place("SwipeTo", fingerRoot, kBottom, {200, 470}, {0, 0}).transform();
    hand.handPositionA = hand.handPositionB = panel.handHoldPoint;
    RectTransform& icon = Place("Hand", fingerRoot, kBottom, {250, 560}, {280, 280});
    icon.setPivot({kHandFingertip.x, 1 - kHandFingertip.y});  // the fingertip is the hand's point
    hand.icon = Paint(icon, art.handUp, colors::kWhite);
    hand.fingerUp = art.handUp;
    hand.fingerTouching = art.handPressing;
    hand.cyclic = true;
    panel.finger = hand;
    panel.handCaption = ShadowedLabel("Caption", fingerRoot, kBottom, {0, 150}, {1000, 110}, "", 64);

    PassTouchesThrough(*content);

    // Debug: the steering speed. Off unless a debug build of the scene turns it on, since a
    // slider at the bottom would take the player's holds.
    RectTransform& debug = Place("DebugSlider", *content, kBottom, {0, 60}, {760, 170});
    panel.sliderText = Write(Place("Label", debug, kTop, {0, 0}, {760, 70}), "Slider: ", 48, colors::kWhite);
    RectTransform& sliderTrack = Place("Track", debug, kBottom, {0, 20}, {700, 40});
    RoundedBox(sliderTrack, art, {1, 1, 1, 0.5f});
    RectTransform& handleArea = Fill("HandleArea", sliderTrack);
    RectTransform& knob = Place("Handle", handleArea, {0, 0.5f}, {0, 0}, {70, 70});
    Paint(knob, art.disc, colors::kOrange);
    auto& slider = sliderTrack.gameObject().AddComponent<engine::ui::Slider>();
    slider.setMinValue(0);
    slider.setMaxValue(10);
    slider.setHandleRect(&knob);
    slider.onValueChanged.AddListener(panel, [&panel](float) { panel.SetSlider(); });
    panel.sliderDebug = slider;
    debug.gameObject().SetActive(false);

    out.game = panel;
}

}  // namespace detail

GamePanels BuildGamePanels(engine::Transform& effectsParent) {
    // Building the panels may draw from the shared generator (the emoji bags are shuffled when
    // first loaded, once per process): put it back after, so that a seed gives the same courses
    // and names whatever the interface holds and however many games the process has played.
    const std::mt19937_64 stream = engine::Random::Generator();
    const UiArt& art = UiArt::Shared();
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas");
    canvas.gameObject().AddComponent<game::PortraitCanvasFit>();
    RectTransform& root = canvas.rectTransform();
    GamePanels panels;
    // Drawing order: the run's screens, the results over them, the curtain over those, the
    // pause card over everything, since Back opens it whatever shows, and the settings card over
    // that, as the pause card opens it.
    detail::BuildTopGame(root, art, panels);
    detail::BuildGame(root, art, effectsParent, panels);
    detail::BuildMenu(root, art, panels);
    detail::BuildResults(root, art, effectsParent, panels);
    detail::BuildLoading(root, panels);
    detail::BuildPause(root, art, panels);
    detail::BuildSettings(root, art, panels);
    engine::Random::Generator() = stream;
    return panels;
}

}  // namespace content::ui
