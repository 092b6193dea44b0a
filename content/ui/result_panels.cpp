// The win and lose cards and the loading curtain.

#include "content/ui/game_panels.h"
#include "content/ui/widgets.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/sound/sound_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/panel_result.h"

namespace content::ui::detail {

using engine::ui::RectTransform;

namespace {

const engine::Color kBackdrop{0.04f, 0.06f, 0.16f, 0.5f};

// The white card and heading shared by both results. `title` is a text key, and `titleText` may be
// left null by a caller that has no use for the heading afterwards, as the win card does.
RectTransform& Card(RectTransform& content, const UiArt& art, Vec2 size, const std::string& title,
                    engine::ui::Text** titleText = nullptr) {
    RectTransform& card = Place("Card", content, kCentre, {0, 140}, size);
    RoundedBox(card, art, colors::kWhite);
    // The heading is 80 narrower than the card, so the 900 wide win card gets 820 and the 960 wide
    // lose card 880.
    engine::ui::Text& text = game::Localize(
        Write(Place("Title", card, kTop, {0, -60}, {size.x - 80, 120}), "", 80, colors::kInk), title);
    if (titleText) *titleText = &text;
    return card;
}

// A row of the win card: a coin and a number, with a caption on its left.
engine::ui::Text& CoinRow(const std::string& name, RectTransform& card, const UiArt& art, float y,
                          const std::string& caption, engine::Color tint, engine::GameObject*& row) {
    RectTransform& r = Place(name, card, kTop, {0, y}, {760, 150});
    RoundedBox(r, art, tint);
    game::Localize(Write(Place("Caption", r, {0, 0.5f}, {36, 0}, {300, 100}), "", 52, colors::kInk, true,
                         engine::TextAnchor::MiddleLeft),
                   caption);
    CoinIcon("Coin", r, art, {1, 0.5f}, {-36, 0}, 96);
    // The row's object goes out through `row` while the number is the return value. BuildResults
    // uses one variable for both rows, so it must store the object before it makes the next row.
    row = &r.gameObject();
    return Write(Place("Amount", r, {1, 0.5f}, {-150, 0}, {320, 140}), "0", 100, colors::kInk, true,
                 engine::TextAnchor::MiddleRight);
}

// Where the profile lives, in a player's words.
#ifdef __EMSCRIPTEN__
constexpr const char* kUnsaved = "notice.unsavedBrowser";
#else
// The choice is made when compiling: an Emscripten build names the browser, any other build the
// disk. Both values are text keys for Localize.
constexpr const char* kUnsaved = "notice.unsavedDisk";
#endif

// A small line along the card's bottom edge, down until the panel shows it; the card makes room
// for it then (PanelResult::ShowStoreNotice), so a card with nothing to say has no gap at its foot.
constexpr float kNoticeHeight = 170, kNoticeMargin = 20;
// The notice and its margin take 170 + 20 = 190. Room for 160 is added, and the other 30 come out
// of the space already at the card's foot.
constexpr float kNoticeRoom = 160;  // the notice less the margin the card's foot has anyway

// Works on the base PanelResult, so the win and lose cards share it. It gives the panel the card
// and the extra room, but the caller has to store the returned object in `noticeUnsaved`.
engine::GameObject& UnsavedNotice(game::PanelResult& panel, RectTransform& card) {
    panel.card = card;
    panel.noticeRoom = kNoticeRoom;
    RectTransform& notice = Place("Unsaved", card, kBottom, {0, kNoticeMargin}, {860, kNoticeHeight});
    game::Localize(Write(notice, "", 48, colors::kOrangeShade, false), kUnsaved);
    notice.gameObject().SetActive(false);
    return notice.gameObject();
}

// One shot in two bursts. With a steady rate of 0, only the bursts emit: 90 pieces at the start
// and 60 more at 0.35 s, 150 in all and well under the limit of 400. Pieces live 2 to 3 s, so the
// last are gone by about 3.35 s. A burst timed past `duration` would fall outside the run.
engine::ParticleSettings Confetti() {
    engine::ParticleSettings s;
    s.looping = false;
    s.duration = 1;
    s.rateOverTime = 0;
    s.bursts = {{0, 90}, {0.35f, 60}};
    s.startLifetime = {2.0f, 3.0f};
    s.startSpeed = {3.5f, 6.5f};
    s.startSize = {0.14f, 0.26f};
    s.startRotation = {0, 360};
    s.randomStartColor = true;
    s.startColor = {1.0f, 0.35f, 0.45f, 1};
    s.startColorMax = {0.3f, 0.8f, 1.0f, 1};
    s.gravityModifier = 0.35f;
    s.shapeAngle = 35;
    s.shapeRadius = 0.4f;
    s.maxParticles = 400;
    return s;
}

}  // namespace

// Builds both panels in full and leaves them inactive. Within a panel the order of creation is the
// order of stacking: the skip area first, then the card, then the button.
void BuildResults(RectTransform& canvas, const UiArt& art, engine::Transform& effectsParent,
                  GamePanels& out) {
    RectTransform* content = nullptr;
    auto& win = MakePanel<game::PanelGameOver>("PanelGameOver", canvas, content, kBackdrop);
    win.typeShow = game::TypeTransitions::Punch;
    win.FadeTime = 0.5f;
    // Under the card, over the whole screen: a tap anywhere but NEXT skips the reveal.
    RectTransform& skip = Fill("SkipReveal", *content);
    // Fully transparent, but still an image, which gives the button a surface for touches to land
    // on.
    Paint(skip, engine::Color(0, 0, 0, 0));
    auto& skipButton = skip.gameObject().AddComponent<engine::ui::Button>();  // clear: nothing to tint
    RectTransform& card = Card(*content, art, {900, 840}, "win.title");
    engine::GameObject* row = nullptr;
    win.textCoins = CoinRow("Coins", card, art, -210, "win.coins", {0.95f, 0.96f, 0.99f, 1}, row);
    win.coinsPanel = row;
    RectTransform& multiplier = Place("Multiplier", card, kTop, {0, -390}, {760, 200});
    win.textMultiplier = Write(multiplier, "x1.0", 170, colors::kOrange);
    win.textCoinsMultiplied = CoinRow("Reward", card, art, -620, "win.reward", {0.86f, 0.97f, 0.89f, 1}, row);
    win.coinsMultipliedPanel = row;
    win.noticeUnsaved = UnsavedNotice(win, card);
    // Touches on the card carry on to the skip area behind it. NEXT is a child of `content` and
    // not of the card, so it keeps its own presses.
    PassTouchesThrough(card);
    engine::ui::Button& next = BigButton("Next", *content, art, kBottom, {0, 260}, {720, 250}, "win.next",
                                         colors::kGreen, colors::kGreenShade);
    next.onClick.AddListener(win, [&win] { win.TryAgain(); });
    win.buttonNext = next.gameObject();
    skipButton.onClick.AddListener(win, [&win] { win.SkipReveal(); });
    win.revealSkip = skip.gameObject();

    // Popping up from below the view and raining back down across it.
    engine::GameObject& confetti = engine::GameObject::Create("Confetti", &effectsParent);
    // These values are local to `effectsParent`, so the emitter keeps its place in the view
    // wherever the camera goes.
    confetti.transform().setLocalPosition({0, -2.2f, 5});
    confetti.transform().setLocalRotation(engine::Euler(-80, 0, 0));
    auto& particles = confetti.AddComponent<engine::ParticleSystem>(Confetti());
    // The effect does not loop, so if it started with the scene it would be spent before the win
    // card showed. The panel holds it through `confetiFX` instead.
    particles.playOnAwake = false;
    win.confetiFX = particles;
    win.gameObject().SetActive(false);
    out.gameOver = win;

    // MakePanel points `content` at the new panel from here on. Anything meant for the win panel
    // has to be added above this line.
    auto& lose = MakePanel<game::PanelLose>("PanelLose", canvas, content, kBackdrop);
    lose.typeShow = game::TypeTransitions::Fade;
    lose.FadeTime = 0.3f;
    lose.SoundEventIn = std::string(game::Sounds::kLose);
    engine::ui::Text* loseTitle = nullptr;
    // Unlike the win card, this one asks for its heading back, so that the panel holds both the
    // title and the reason. The keys given here are the texts they start with.
    RectTransform& loseCard = Card(*content, art, {960, 600}, "lose.titleClose", &loseTitle);
    lose.textTitle = loseTitle;
    lose.textReason = game::Localize(
        Write(Place("Hint", loseCard, kTop, {0, -220}, {910, 340}), "", 56, colors::kInk, false),
        "lose.hint");
    lose.noticeUnsaved = UnsavedNotice(lose, loseCard);
    engine::ui::Button& retry = BigButton("Retry", *content, art, kBottom, {0, 260}, {720, 250}, "lose.retry",
                                          colors::kOrange, colors::kOrangeShade);
    retry.onClick.AddListener(lose, [&lose] { lose.TryAgain(); });
    lose.buttonNext = retry.gameObject();
    lose.gameObject().SetActive(false);
    out.lose = lose;
}

void BuildLoading(RectTransform& canvas, GamePanels& out) {
    RectTransform* content = nullptr;
    auto& loading = MakePanel<game::PanelTransitions>("PanelLoading", canvas, content);
    loading.typeShow = loading.typeHide = game::TypeTransitions::Fade;
    loading.FadeTime = 0.25f;
    // MakePanel is given no backdrop colour for this panel. The image on `content` is what covers
    // the screen, and it fades with the panel.
    content->gameObject().AddComponent<engine::ui::Image>().setColor(colors::kSky);
    // The title is a literal and stays the same in every language, while the hint below it goes
    // through Localize.
    ShadowedLabel("Title", *content, kCentre, {0, 120}, {1000, 240}, "Hopline", 200);
    game::Localize(ShadowedLabel("Hint", *content, kCentre, {0, -80}, {1000, 100}, "", 70), "loading.hint");
    loading.gameObject().SetActive(false);
    out.loading = loading;
}

}  // namespace content::ui::detail
