// Tests: game/ui/panel_menu.cpp, content/ui/game_panels.cpp, game/core/menu_director.cpp
// The start screen on the real scene: what Setup shows of the profile, and the name field.

#include "game/ui/panel_menu.h"

#include "engine/platform/key_value_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/menu_director.h"
#include "game/core/player_director.h"
#include "support/screen_fixture.h"

namespace game {
namespace {

class PanelMenuTest : public testing::ScreenFixture {
  protected:
    PanelMenuTest() {
        Load(content::kGameScene);
        Frame();
        menu = MenuDirector::instance->panelMenu.get();
    }
    static std::string Stored() {
        return engine::Engine::current().service<engine::OpenStore>().store().GetString("PLAYER", "");
    }

    PanelMenu* menu = nullptr;
};

TEST_F(PanelMenuTest, SetupShowsTheProfileAndSavesNothing) {
    PlayerDirector& profile = *PlayerDirector::instance;
    profile.level = 7;
    profile.coins = 1234;
    profile.nickname = "Ana";
    menu->levelMenu->SetActive(false);
    const std::string stored = Stored();

    menu->Setup();
    EXPECT_EQ(menu->textLevel->text(), "Level \n7");  // the word, a line break, the number
    EXPECT_EQ(menu->textCoins->text(), "1234");
    EXPECT_EQ(menu->inputName->text(), "Ana");
    EXPECT_TRUE(menu->levelMenu->activeSelf());
    EXPECT_EQ(Stored(), stored);  // filling the field is not an edit

    menu->inputName->setText("Bo");
    menu->ChangeName();
    EXPECT_EQ(profile.nickname, "Bo");
    EXPECT_EQ(Stored(), R"({"nickname":"Bo","coins":1234,"level":7})");
}

}  // namespace
}  // namespace game
