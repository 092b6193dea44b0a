// Tests: game/ui/texts.cpp, game/ui/localized_text.cpp, game/ui/text_shadow.cpp, content/ui/game_panels.cpp, content/ui/widgets.cpp, engine/render/font.cpp
// Every panel laid out in every language, and in a made-up one whose texts are 40 % longer with
// accented capitals (room for texts to come), on a phone upright and on its side, a tablet, a
// laptop and the desktop window, with a notch's safe area. A text fails when its words are wider
// or taller than its box, when they reach past the screen's safe area, when they are drawn below
// 9 pixels, or when they run into another text or a box they are not drawn on.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/font.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_director.h"
#include "game/core/menu_director.h"
#include "game/core/splash_director.h"
#include "game/ui/game_messages.h"
#include "game/ui/localized_text.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_menu.h"
#include "game/ui/panel_pause.h"
#include "game/ui/panel_result.h"
#include "game/ui/panel_settings.h"
#include "game/ui/panel_top_game.h"
#include "game/ui/panel_transitions.h"
#include "game/ui/text_shadow.h"
#include "game/ui/texts.h"
#include "support/screen_fixture.h"

namespace game {
namespace {

using engine::TextAnchor;

constexpr float kSmallestPixels = 9;
constexpr const char* kPseudo = "xx-PSEUDO";

struct ScreenCase {
    int width, height;
    float top, bottom, left, right;  // the notch's safe-area insets
    // Unknown follows the aspect; a browser may say the phone is upright while the page is wide
    // (a phone's emulation, a split screen), and the notch fitting then moves the panels' edges.
    engine::ScreenOrientation reported = engine::ScreenOrientation::Unknown;
};
const ScreenCase kScreens[] = {
    {390, 844, 47, 34, 0, 0},
    {844, 390, 0, 21, 47, 47},
    {844, 390, 0, 21, 47, 47, engine::ScreenOrientation::Portrait},
    {820, 1180, 24, 20, 0, 0},
    {1280, 800, 0, 21, 47, 47},
    {540, 960, 0, 0, 0, 0},
};

struct Ink {
    std::string where;
    engine::Vec2 lo, hi;  // screen pixels
    const engine::ui::Text* text;
};

bool Overlap(engine::Vec2 alo, engine::Vec2 ahi, engine::Vec2 blo, engine::Vec2 bhi, float slack = 0.5f) {
    const engine::Vec2 o = glm::min(ahi, bhi) - glm::max(alo, blo);
    return o.x > slack && o.y > slack;
}

bool Inside(const engine::Transform& t, const engine::Transform& ancestor) {
    for (const engine::Transform* p = &t; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// The nearest box drawn behind a text (a card, a pill, a button's face), which it may cover.
const engine::Transform* CardOf(const engine::ui::Text& text) {
    for (const engine::Transform* p = text.transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<engine::ui::Image>()) return p;
    return nullptr;
}

// Accented capitals (and small letters), then filler to make each line 40 % longer; placeholders
// stay as they are.
std::string Pseudo(const std::string& english) {
    static const std::vector<std::pair<std::string, std::string>> kAccents = {
        {"A", "Á"}, {"E", "É"}, {"I", "Î"}, {"O", "Ö"}, {"U", "Ü"}, {"C", "Ç"}, {"N", "Ñ"}, {"Y", "Ý"},
        {"a", "å"}, {"e", "ë"}, {"i", "ï"}, {"o", "ô"}, {"u", "û"}, {"c", "ç"}, {"n", "ñ"}};
    std::string out;
    std::vector<std::string> lines(1);
    bool inPlaceholder = false;
    for (char c : english) {
        if (c == '\n') {
            lines.emplace_back();
            continue;
        }
        std::string piece(1, c);
        if (c == '{') inPlaceholder = true;
        if (!inPlaceholder)
            for (const auto& [plain, accented] : kAccents)
                if (piece == plain) piece = accented;
        if (c == '}') inPlaceholder = false;
        lines.back() += piece;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t characters = engine::DecodeUtf8(lines[i]).size();
        static const char* const kFiller[] = {"Å", "É", "Î", "Õ", "Ü"};
        std::string filler;
        for (size_t k = 0; k < (characters * 2 + 4) / 5; ++k) filler += kFiller[k % 5];
        out += (i ? "\n" : "") + lines[i] + filler;
    }
    return out;
}

// The shipped assets with the made-up language added.
std::filesystem::path AssetsWithPseudo(const std::filesystem::path& dir) {
    const std::filesystem::path shipped = engine::Resources::AssetsDir();
    std::filesystem::copy(shipped, dir, std::filesystem::copy_options::recursive);
    nlohmann::json english;
    std::ifstream(shipped / "texts/en.json") >> english;
    nlohmann::json pseudo;
    for (const auto& [key, value] : english.items()) pseudo[key] = Pseudo(value.get<std::string>());
    std::ofstream(dir / fmt::format("texts/{}.json", kPseudo)) << pseudo.dump();
    nlohmann::json languages;
    std::ifstream(shipped / "texts/languages.json") >> languages;
    languages.push_back({{"code", kPseudo}, {"name", Pseudo("Pseudo")}});
    std::ofstream(dir / "texts/languages.json") << languages.dump();
    return dir;
}

class TextFitTest : public testing::ScreenFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    TextFitTest() {
        engine::Resources::SetAssetsDir(AssetsWithPseudo(dir.path() / "assets"));
        const ScreenCase& s = GetParam();
        engine::Screen& screen = engine::Engine::current().service<engine::Screen>();
        screen.SetSize(s.width, s.height);
        screen.SetSafeAreaInsets(s.top, s.bottom, s.left, s.right);
        screen.SetOrientation(s.reported);
    }
    void LoadGame() {
        Load(content::kGameScene);
        Frame();
        GameDirector::instance->Setup();
        Frame();
    }

    // The run's countdown at its longest word and its level-start face, at rest, not mid-punch.
    static void AtRest(PanelGame& run) {
        Localize(*run.text321, "countdown.go");
        run.text321->transform().setLocalScale(engine::Vec3(1));
        for (const auto& face : run.gameMessages->startMessages) {
            engine::Tweens::KillTarget(face->transform());
            face->transform().setLocalScale(engine::Vec3(1));
        }
    }

    // Every text under `panel`, shown, checked as it reads now; and the texts shown, checked
    // against each other and against the boxes of the panel that are not behind them.
    void Check(PanelTransitions& panel, const std::string& what) {
        panel.gameObject().SetActive(true);
        Frame();
        const engine::Rect safe = engine::Engine::current().service<engine::Screen>().safeArea();
        std::vector<Ink> shown;
        for (engine::ui::Text* text : panel.gameObject().GetComponentsInChildren<engine::ui::Text>(true)) {
            if (text->text().empty() || text->gameObject().GetComponent<TextShadow>()) continue;
            const std::string where = fmt::format("{} {}x{} {} \"{}\"", Texts::Current(), GetParam().width,
                                                  GetParam().height, what, text->text());
            const engine::ui::RectTransform& r = text->rectTransform();
            const engine::Rect box = r.rect();
            const engine::Font& font =
                *(text->bold() ? engine::Font::DefaultBold() : engine::Font::Default());
            const float size = text->fontSize();
            const float width = font.Measure(text->text(), size);
            const float lines = static_cast<float>(font.lineCount(text->text()));
            const float height = (lines - 1) * font.lineHeight(size) + size;
            EXPECT_LE(width, box.width + 0.5f) << where << ": wider than its box";
            EXPECT_LE(height, box.height + 0.5f) << where << ": taller than its box";

            engine::Vec2 lo{INFINITY}, hi{-INFINITY};
            for (const engine::Vec2& c : r.worldCorners()) {
                lo = glm::min(lo, c);
                hi = glm::max(hi, c);
            }
            const float scale = (hi.x - lo.x) / box.width;  // screen pixels per reference unit
            EXPECT_GE(size * scale, kSmallestPixels) << where << ": drawn at " << size * scale << " px";
            // Where the words themselves lie in the box, by its alignment.
            const int column = static_cast<int>(text->alignment()) % 3;
            const float inkW = width * scale;
            const float left = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - inkW) / 2 : hi.x - inkW;
            EXPECT_GE(left, safe.x - 0.5f) << where << ": cut at the left";
            EXPECT_LE(left + inkW, safe.x + safe.width + 0.5f) << where << ": cut at the right";
            const int row = static_cast<int>(text->alignment()) / 3;
            const float inkH = height * scale;
            const float top = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y + inkH) / 2 : lo.y + inkH;
            EXPECT_LE(top, safe.y + safe.height + 0.5f) << where << ": cut at the top";
            EXPECT_GE(top - inkH, safe.y - 0.5f) << where << ": cut at the bottom";
            if (text->isActiveAndEnabled())
                shown.push_back({where, {left, top - inkH}, {left + inkW, top}, text});
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                // Lines are em boxes: capitals and digits leave a band of about a tenth empty.
                EXPECT_FALSE(
                    Overlap(shown[i].lo, shown[i].hi, shown[j].lo, shown[j].hi,
                            0.1f * std::min(shown[i].hi.y - shown[i].lo.y, shown[j].hi.y - shown[j].lo.y)))
                    << shown[i].where << " overlaps \"" << shown[j].text->text() << "\"";
        const engine::Screen& display = engine::Engine::current().service<engine::Screen>();
        const engine::Vec2 screen(display.width(), display.height());
        for (const engine::ui::Image* image :
             panel.gameObject().GetComponentsInChildren<engine::ui::Image>()) {
            if (!image->isActiveAndEnabled()) continue;
            engine::Vec2 lo{INFINITY}, hi{-INFINITY};
            for (const engine::Vec2& c : image->rectTransform().worldCorners()) {
                lo = glm::min(lo, c);
                hi = glm::max(hi, c);
            }
            if (hi.y - lo.y >= screen.y) continue;  // a backdrop
            for (const Ink& ink : shown) {
                const engine::Transform* card = CardOf(*ink.text);
                if (Inside(ink.text->transform(), image->transform()) ||
                    (card && Inside(image->transform(), *card)))
                    continue;
                EXPECT_FALSE(Overlap(ink.lo, ink.hi, lo, hi)) << ink.where << " is under " << image->name();
            }
        }
        panel.gameObject().SetActive(false);
    }
};

TEST_P(TextFitTest, TheSplashFitsInEveryLanguage) {
    Load(content::kSplashScene);
    Frame();
    for (const Language& language : Texts::Languages()) {
        Texts::SetCurrent(language.code);
        Check(*SplashDirector::instance->panelSplash, "splash");
    }
}

TEST_P(TextFitTest, EveryPanelFitsInEveryLanguage) {
    LoadGame();
    MenuDirector& menus = *MenuDirector::instance;
    auto* settings = engine::FindObjectsOfType<PanelSettings>(true).at(0);
    auto* pause = engine::FindObjectsOfType<PauseOnBack>(true).at(0)->panel.get();
    for (const Language& language : Texts::Languages()) {
        Texts::SetCurrent(language.code);
        menus.panelMenu->Setup();
        Check(*menus.panelMenu, "menu");
        Check(*settings, "settings");
        Check(*pause, "pause");
        Check(*menus.panelTopGame, "top bar");
        Check(*menus.panelLoading, "loading");
        AtRest(*menus.panelGame);
        for (HandGesture gesture : {HandGesture::hold, HandGesture::press, HandGesture::steer}) {
            menus.panelGame->ShowHandTutorial(gesture);
            Check(*menus.panelGame, "run");
        }
        menus.panelGameOver->Setup(1, 999, 9999, 12.5f, 0);  // a level's most
        Check(*menus.panelGameOver, "win card");
        for (const char* reason : {"lose.reasonHigh", "lose.reasonLow"})
            for (float progress : {0.1f, 0.9f}) {
                menus.panelLose->Setup(0, reason, {{"count", "25"}}, progress);
                Check(*menus.panelLose, "lose card");
            }
    }
}

// A phone turned while a level shows: the texts fit the new shape at once, with no change of
// language to lay them out again.
TEST_P(TextFitTest, ATurnedScreenFitsItsTextsAgain) {
    engine::Engine::current().service<engine::Screen>().SetSize(GetParam().height, GetParam().width);
    LoadGame();
    Texts::SetCurrent(kPseudo);
    PanelGame& run = *MenuDirector::instance->panelGame;
    run.gameObject().SetActive(true);
    Frame();
    engine::Engine::current().service<engine::Screen>().SetSize(GetParam().width, GetParam().height);
    RunFor(1);  // the notch fitting looks at the screen twice a second
    AtRest(run);
    Check(run, "run, turned");
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest, ::testing::ValuesIn(kScreens), [](const auto& info) {
    const bool upright = info.param.reported == engine::ScreenOrientation::Portrait;
    return fmt::format("{}x{}{}", info.param.width, info.param.height, upright ? "_SaidUpright" : "");
});

}  // namespace
}  // namespace game
