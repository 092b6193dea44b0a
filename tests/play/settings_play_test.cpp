// Tests: game/ui/panel_settings.cpp, content/ui/settings_panel.cpp, game/ui/language_choice.cpp, game/util/haptics_helper.cpp
// The settings card in the real scene: the menu's gear and the pause card's row open it; its
// switches store what they show; a language picked there is stored and every label on screen
// reads it at once; Back closes it before the pause card.

#include <gtest/gtest.h>

#include <string>

#include "content/bot.h"
#include "content/ui/button_taps.h"
#include "engine/core/game_object.h"
#include "engine/platform/haptics.h"
#include "engine/platform/keyboard.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_parameters.h"
#include "game/core/menu_director.h"
#include "game/ui/panel_menu.h"
#include "game/ui/panel_pause.h"
#include "game/ui/panel_settings.h"
#include "game/util/haptics_helper.h"
#include "support/game_scene.h"

namespace game::testing {
namespace {

class SettingsTest : public GameSceneTest {
  protected:
    static PanelSettings& card() { return *engine::FindObjectsOfType<PanelSettings>(true).at(0); }
    static PanelPause& pause() { return *engine::FindObjectsOfType<PauseOnBack>().at(0)->panel; }
    static bool Shown(const PanelTransitions& p) { return p.gameObject().activeInHierarchy() && p.isShowing; }
    // The text of the label `name` under `root`.
    static std::string Label(const engine::GameObject& root, const std::string& name) {
        for (engine::ui::Text* t : root.GetComponentsInChildren<engine::ui::Text>(true))
            if (t->gameObject().name() == name) return t->text();
        return "<no label " + name + ">";
    }
    void Tap(const std::string& name) {
        engine::ui::Button* button = content::ui::PressableButton(name);
        ASSERT_TRUE(button) << name << " cannot be pressed";
        content::ui::Tap(*button, 3);
        engine->RunFrames(30, kDt);
    }
    void Press(engine::Key key) {
        engine::Engine::current().service<engine::Keyboard>().Post(key);
        engine->RunFrames(30, kDt);
    }
    void ToMenu() {
        ASSERT_TRUE(RunUntil([] {
            return MenuDirector::instance && MenuDirector::instance->panelMenu &&
                   !content::ui::PressableButtons().empty();
        }));
    }
};

TEST_F(SettingsTest, FromTheMenuItSwitchesHapticsAndTheLanguageOfEveryLabelAtOnce) {
    ToMenu();
    const engine::GameObject& menu = MenuDirector::instance->panelMenu->gameObject();
    EXPECT_EQ(Label(menu, "Label"), "PLAY");
    Tap("Settings");
    ASSERT_TRUE(Shown(card()));
    EXPECT_EQ(card().hapticsState->text(), "ON");

    Tap("Haptics");
    EXPECT_FALSE(HapticsHelper::IsHapticsOn());
    EXPECT_EQ(engine::Engine::current().service<engine::OpenStore>().store().GetInt("haptics", -1), 0);
    EXPECT_EQ(card().hapticsState->text(), "OFF");

    Tap("de");
    EXPECT_EQ(engine::Engine::current().service<engine::OpenStore>().store().GetString("language"), "de");
    EXPECT_EQ(card().hapticsState->text(), "AUS");
    EXPECT_EQ(Label(card().gameObject(), "Title"), "EINSTELLUNGEN");
    // The menu under the card, without a restart; the level keeps its number.
    EXPECT_EQ(Label(menu, "Label"), "SPIELEN");
    EXPECT_EQ(MenuDirector::instance->panelMenu->textLevel->text(), "Level \n1");
    Tap("ru");
    EXPECT_EQ(MenuDirector::instance->panelMenu->textLevel->text(), "Уровень \n1");

    Tap("Close");
    EXPECT_FALSE(Shown(card()));
    EXPECT_EQ(Label(menu, "Label"), "ИГРАТЬ");
}

TEST_F(SettingsTest, ThePauseCardOpensItAndBackClosesItFirst) {
    content::Bot bot;
    ASSERT_TRUE(RunUntil(
        [&] {
            return state() == GameState::Game &&
                   runner().walkedDistance > 2 * GameParameters::Instance().JumpLength();
        },
        &bot));
    Press(engine::Key::Back);
    ASSERT_TRUE(Shown(pause()));
    Tap("Settings");
    ASSERT_TRUE(Shown(card()));
    Press(engine::Key::Back);
    EXPECT_FALSE(Shown(card()));
    EXPECT_TRUE(Shown(pause())) << "Back closed the settings only";
    Press(engine::Key::Back);
    EXPECT_FALSE(Shown(pause()));
}

}  // namespace
}  // namespace game::testing
