/*
 * Builds the splash scene in code whenever the scene manager asks for it. The lasting GameManager
 * object comes first, then a canvas with the title, the tagline and a progress bar. Last comes a
 * director, which is handed the panel and the bar's fill and drives them from there. Registration
 * only stores the builder, so it has to happen before the scene is loaded.
 */
#include "content/ui/splash_scene.h"

#include "content/ui/widgets.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/core/splash_director.h"
#include "game/level/scene_behaviours.h"
#include "game/ui/localized_text.h"
#include "game/ui/panel_transitions.h"
#include "game/ui/portrait_canvas_fit.h"

namespace content::ui {

namespace {

void BuildSplashScene() {
    // First, so it is the holder when the game scene's own one wakes; it outlives this scene.
    engine::GameObject& holder = engine::GameObject::Create("GameManager");
    holder.AddComponent<game::GameManager>();
    holder.AddComponent<game::DontDestroyOnLoad>();

    const engine::ui::Sprite& rounded = UiArt::SharedRounded();
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("SplashCanvas");
    canvas.setSortingOrder(100);  // over the game scene's canvas until it is hidden
    canvas.gameObject().AddComponent<game::PortraitCanvasFit>();
    engine::ui::RectTransform* content = nullptr;
    auto& splash = MakePanel<game::PanelTransitions>("PanelSplash", canvas.rectTransform(), content);
    // Only the hiding is set up: the panel is left active here, unlike the game's panels, so it is
    // on screen from the start.
    splash.typeHide = game::TypeTransitions::Fade;
    splash.FadeTime = 0.5f;
    content->gameObject().AddComponent<engine::ui::Image>().setColor(colors::kSky);
    ShadowedLabel("Title", *content, kCentre, {0, 200}, {1060, 320}, "Hopline", 230);
    game::Localize(ShadowedLabel("Tagline", *content, kCentre, {0, -10}, {1000, 100}, "", 70),
                   "splash.tagline");
    engine::ui::RectTransform& track = Place("Progress", *content, kBottom, {0, 360}, {720, 56});
    RoundedBox(track, rounded, {1, 1, 1, 0.35f});
    engine::ui::RectTransform& fill = Fill("Fill", track);
    // With its right anchor at 0 the fill has no width. Moving that anchor's x towards 1 widens
    // it, so 0.5 covers 360 of the track's 720.
    fill.setAnchorMax({0, 1});
    RoundedBox(fill, rounded, colors::kWhite);

    auto& director = engine::GameObject::Create("SplashDirector").AddComponent<game::SplashDirector>();
    director.panelSplash = splash;
    director.progressFill = fill;
}

}  // namespace

void RegisterSplashScene() {
    engine::SceneManager::Register(game::kSplashScene, [](engine::Scene&) { BuildSplashScene(); });
}

}  // namespace content::ui
