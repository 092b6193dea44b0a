#pragma once
// The game scene's screens on one canvas laid out for a 1080 x 1920 portrait phone: the menu
// (title, level, name field, PLAY), the in-game top bar and overlay, the win and lose cards, the
// loading curtain, the pause card and the settings card. Every button and field is bound here to the
// operation it runs. The overlay and top bar let touches fall through to the game, so a hold anywhere on the
// screen still reaches the runner.

#include <vector>

#include "content/ui/ui_art.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui
namespace game {
class PanelGame;
class PanelGameOver;
class PanelLose;
class PanelMenu;
class PanelPause;
class PanelSettings;
class PanelTopGame;
class PanelTransitions;
}  // namespace game

namespace content::ui {

struct GamePanels {
    engine::Ref<game::PanelMenu> menu;
    engine::Ref<game::PanelGame> game;
    engine::Ref<game::PanelTopGame> top;
    engine::Ref<game::PanelGameOver> gameOver;
    engine::Ref<game::PanelLose> lose;
    engine::Ref<game::PanelTransitions> loading;
    engine::Ref<game::PanelPause> pause;
    engine::Ref<game::PanelSettings> settings;
    // The buttons that open the settings card (the menu's gear, the pause card's row), wired as
    // the card is built.
    std::vector<engine::Ref<engine::ui::Button>> settingsOpeners;
};

// Builds the canvas and the panels in the scene being built. The particle effects (the win
// confetti, the follower counter's burst) are 3D effects placed under `effectsParent`, the
// rendering camera, so they show in front of the course.
GamePanels BuildGamePanels(engine::Transform& effectsParent);

// Parts shared by the panel builders.
namespace detail {
void BuildMenu(engine::ui::RectTransform& canvas, const UiArt& art, GamePanels& out);
void BuildTopGame(engine::ui::RectTransform& canvas, const UiArt& art, GamePanels& out);
void BuildGame(engine::ui::RectTransform& canvas, const UiArt& art, engine::Transform& effectsParent,
               GamePanels& out);
void BuildResults(engine::ui::RectTransform& canvas, const UiArt& art, engine::Transform& effectsParent,
                  GamePanels& out);
void BuildLoading(engine::ui::RectTransform& canvas, GamePanels& out);
// The pause card, and what opens it on Back.
void BuildPause(engine::ui::RectTransform& canvas, const UiArt& art, GamePanels& out);
// The settings card, last: it opens over the pause card too.
void BuildSettings(engine::ui::RectTransform& canvas, const UiArt& art, GamePanels& out);
// A gear drawn in `box`, white.
void Gear(engine::ui::RectTransform& box);
// The sound switch on `rect`: `face` takes the press's tint, `iconBox` shows the speaker as the
// switch stands.
void SoundSwitch(engine::ui::RectTransform& rect, engine::ui::Image& face, engine::ui::RectTransform& iconBox,
                 const UiArt& art);
}  // namespace detail

}  // namespace content::ui
