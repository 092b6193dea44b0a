/*
 * Turns the loaded catalogue, slots and palettes into things the engine can run: templates
 * registered by name, and a build function for the game scene. RegisterGameContent does the
 * loading and registering; the scene's lambda later hands its copies of the data to
 * BuildGameScene. That function makes its parts in separate steps that leave pointers in shared
 * locals, wires the parts together through those pointers, then adds the dressing and has the
 * shaders prepared. Most helpers above it build one kind of object and return the component the
 * wiring needs. In RegisterGameContent the order counts: layers are named before they are looked
 * up, and templates stand before the assets that name them.
 */
#include "content/game_content.h"

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "content/characters.h"
#include "content/dressing/dressing_shaders.h"
#include "content/dressing/footsteps.h"
#include "content/dressing/game_dressing.h"
#include "content/level_content.h"
#include "content/level_templates.h"
#include "content/look/camera_poses.h"
#include "content/look/effect_recipes.h"
#include "content/look/effects_look.h"
#include "content/look/gate_labels.h"
#include "content/look/palette_shaders.h"
#include "content/look/scene_look.h"
#include "content/ui/game_panels.h"
#include "content/ui/splash_scene.h"
#include "content/ui/ui_art.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_clearance.h"
#include "game/camera/camera_manager.h"
#include "game/camera/main_camera.h"
#include "game/camera/multiplier_camera.h"
#include "game/core/game_director.h"
#include "game/core/game_layers.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/layer_manager.h"
#include "game/core/menu_director.h"
#include "game/core/player_director.h"
#include "game/core/prefabs_manager.h"
#include "game/core/time_controller.h"
#include "game/input/touch_manager.h"
#include "game/level/color_palette.h"
#include "game/level/level_manager.h"
#include "game/level/self_destruct_timer.h"
#include "game/runner/character.h"
#include "game/runner/contact_relay.h"
#include "game/runner/follower_manager.h"
#include "game/runner/in_game_joystick_controller.h"
#include "game/runner/player_manager.h"
#include "game/runner/player_trajectory.h"
#include "game/runner/spawned_characters.h"
#include "game/sound/sound_bank.h"
#include "game/sound/sound_manager.h"
#include "game/ui/panel_game.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

// A body that touches things: a kinematic sphere that moves with it, its contacts handed to
// whoever carries it.
void BuildTouchingBody(GameObject& root, look::BodyStyle style) {
    BuildBody(root, style);
    root.setLayer(engine::Engine::current().service<engine::LayerNames>().NameToLayer("Player"));
    // 0.5 makes the body 1 across, the size that the step limit in RegisterGameContent is reckoned
    // from. A smaller sphere would need shorter steps to keep from passing through a gate.
    root.AddComponent<engine::SphereCollider>().setRadius(0.5f);
    // Kinematic: the sphere goes where its transform is put, and neither gravity nor contacts push
    // it.
    root.AddComponent<engine::Rigidbody>().setIsKinematic(true);
    root.AddComponent<game::ContactRelay>();
}

// Two objects, where the runner's template has one: the root carries the FollowerManager, and the
// body under it carries the look, the sphere and the contact relay. The body can so take a pose of
// its own relative to the root.
void BuildFollower(GameObject& root) {
    auto& follower = root.AddComponent<game::FollowerManager>();
    GameObject& body = GameObject::Create("body", &root.transform());
    BuildTouchingBody(body, look::BodyStyle::Follower);
    // Looked up on the body, not on the root, and only after BuildTouchingBody has filled it; any
    // earlier there would be nothing to find.
    follower.model = body.GetComponent<game::Character>();
}

// The builder can run long after this call has returned, so it captures the lifetime and the
// effect by value; references to the parameters would dangle. The offset does not go into the
// builder but into the template's pose: FlashAppear is registered 1 up with a lifetime of 0.5,
// Confetti 2 up with 2.6.
void RegisterEffect(const std::string& name, Vec3 offset, float lifetime, look::Effect effect) {
    engine::Engine::current().service<engine::Templates>().Register(
        name,
        [lifetime, effect](GameObject& root) {
            look::BuildEffect(root, effect);
            root.AddComponent<game::SelfDestructTimer>().Setup(lifetime);
        },
        engine::TemplatePose{offset});
}

// Piece templates come from the catalogue; the bodies and effects take their names from
// PrefabsManager instead of spelling them out here, so a renamed prefab needs no change in this
// function.
void RegisterTemplates(const Catalogue& catalogue) {
    RegisterPieceTemplates(catalogue);
    const game::PrefabsManager& prefabs = game::PrefabsManager::Instance();
    // Only the runner leaves footsteps: feet are moving triggers, and a line of a thousand
    // followers would pay for two thousand of them every step.
    auto& templates = engine::Engine::current().service<engine::Templates>();
    // Here the root is the body itself, so the root is what AddFeet gets: it wants the object
    // whose origin is at the soles. The feet go on last, over a body that is already built.
    templates.Register(prefabs.mainCharacter, [](GameObject& root) {
        BuildTouchingBody(root, look::BodyStyle::Runner);
        dressing::AddFeet(root);
    });
    templates.Register(prefabs.follower, BuildFollower);
    RegisterEffect(prefabs.VFX_FlashAppear, {0, 1, 0}, 0.5f, look::Effect::FlashAppear);
    RegisterEffect(prefabs.VFX_Disappear, {0, 1, 0}, 0.8f, look::Effect::Disappear);
    RegisterEffect(prefabs.VFX_Confetti, {0, 2, 0}, 2.6f, look::Effect::Confetti);
    RegisterEffect(prefabs.VFX_ConfettiExplosion, {0, 0.8f, 0}, 1.1f, look::Effect::ConfettiExplosion);
}

// For a part that is one component on an object of its own. Callers keep only the component's
// address; the object stays with the scene.
template <typename T>
T& Make(const char* name, engine::Transform* parent = nullptr) {
    return GameObject::Create(name, parent).AddComponent<T>();
}

// A pose and a lens with no game state attached. The pose is set after the object is hung under
// its parent, in world space. BuildGameScene does not move the runner, so for ZoomIn and ZoomOut
// the pose also serves as their offset from it.
game::CameraController& Viewpoint(const char* name, const look::ViewPose& pose,
                                  engine::Transform* parent = nullptr) {
    GameObject& o = GameObject::Create(name, parent);
    o.transform().SetPositionAndRotation(pose.position, engine::Euler(pose.euler));
    o.AddComponent<game::CameraLens>().fieldOfView = pose.fieldOfView;
    return o.AddComponent<game::CameraController>();
}

// T has to be CameraForGameState or derive from it, since BuildGameScene puts the views it makes
// here into one list of that type. The state is written after AddComponent, which is early enough
// because components wake only when the scene's build is over.
template <typename T>
T& StateView(const char* name, game::GameState state, const look::ViewPose& pose) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPositionAndRotation(pose.position, engine::Euler(pose.euler));
    o.AddComponent<game::CameraLens>().fieldOfView = pose.fieldOfView;
    T& view = o.AddComponent<T>();
    view.gameState = state;
    return view;
}

// The steering stick on a canvas of its own over the whole screen: the base anchored at the lower
// left (so it can be put under the finger), the knob in its middle. Neither takes touches.
void BuildJoystick() {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("JoystickCanvas");
    // Sizes below are in units of a 540 by 960 screen: the base's 120 is a little over a fifth of
    // its width.
    canvas.setReferenceResolution({540, 960});
    auto& joystick = canvas.gameObject().AddComponent<game::InGameJoystickController>();
    engine::ui::RectTransform& base = engine::ui::CreateRect("JoystickBase", canvas.rectTransform());
    // Both anchors sit at one point, so the size delta is the base's whole size, 120 by 120, and
    // not a difference from the canvas's size.
    base.setAnchorMin({0, 0});
    base.setAnchorMax({0, 0});
    base.setSizeDelta({120, 120});
    const ui::UiArt& art = ui::UiArt::Shared();
    auto& ring = base.gameObject().AddComponent<engine::ui::Image>();
    ring.setSprite(art.touchUp);
    ring.setColor({1, 1, 1, 0.5f});
    ring.setRaycastTarget(false);
    engine::ui::RectTransform& knob = engine::ui::CreateRect("JoystickKnob", base);
    knob.setSizeDelta({56, 56});
    auto& image = knob.gameObject().AddComponent<engine::ui::Image>();
    image.setSprite(art.disc);
    image.setColor({1, 1, 1, 0.7f});
    image.setRaycastTarget(false);
    joystick.rectTransform = base;
    joystick.joystick = image;
    joystick.viewPanel = base.gameObject();
    joystick.moveArea = 40;
    // Only the base, and the knob under it, starts hidden. The controller sits on the canvas
    // object, which stays active, and holds the base as viewPanel; switching off the canvas object
    // instead would stop the controller too.
    base.gameObject().SetActive(false);
}

// Every shader a level draws with is built while the splash or the menu shows (in a moment, for
// programs kept from earlier runs), so that a level's first frames do not wait for them.
void PrepareShaders() {
    const auto builtins = engine::Shader::Builtins();
    // Copied into a list of pointers to const shaders, so that the palette and dressing shaders
    // can join the built-in ones and all go to the renderer in one call.
    std::vector<std::shared_ptr<const engine::Shader>> shaders(builtins.begin(), builtins.end());
    // These two lists are kept by hand: a kind added to PaletteShader or DressingShader is not
    // prepared here until it is named in its list.
    for (look::PaletteShader kind :
         {look::PaletteShader::Floor, look::PaletteShader::Edge, look::PaletteShader::Building,
          look::PaletteShader::Sky, look::PaletteShader::Coin, look::PaletteShader::Water})
        shaders.push_back(look::GetShader(kind));
    for (dressing::DressingShader kind :
         {dressing::DressingShader::Glass, dressing::DressingShader::TrailGlow})
        shaders.push_back(dressing::GetShader(kind));
    engine::Engine::current().service<engine::Renderer>().Prepare(shaders);
}

// Levels come back in the order of the slots. The opening shots rely on it: they are placed from
// slots.front() and later aimed at the focus of levels.front().
std::vector<engine::Ref<game::LevelManager>> BuildLevels(const std::vector<SlotData>& slots,
                                                         GameObject& gameScene) {
    std::vector<engine::Ref<game::LevelManager>> levels;
    for (const SlotData& slot : slots) {
        GameObject& o = GameObject::Create(slot.name, &gameScene.transform());
        o.transform().SetPositionAndRotation(slot.position, engine::Euler(0, slot.yaw, 0));
        auto& level = o.AddComponent<game::LevelManager>();
        for (size_t i = 0; i < slot.spawns.size(); ++i) {
            GameObject& spawn = GameObject::Create("Spawn", &o.transform());
            // Offsets run along the world's axes: the slot's yaw turns the level object but not
            // its spawn points. With the slot at (100, 0, 0), a spawn of (2, 0, 0) stands at (102,
            // 0, 0) whatever the yaw, and faces along the world's axes too.
            spawn.transform().SetPositionAndRotation(slot.position + slot.spawns[i], engine::kIdentity);
            level.listSpawns.emplace_back(&spawn.transform());
        }
        GameObject& focus = GameObject::Create("CameraFocus", &o.transform());
        // The same sum as focus0 in BuildGameScene, so the opening shots are placed from the very
        // point they get as their target. Change both together.
        focus.transform().setPosition(slot.position + slot.cameraFocus);
        level.initialCameraFocus = &focus.transform();
        levels.emplace_back(&level);
    }
    return levels;
}

// The hop preview rides with the runner: its points are (0, height, distance ahead).
game::PlayerTrajectory& BuildTrajectory(engine::Transform& runner) {
    GameObject& preview = GameObject::Create("Trajectory", &runner);
    auto& trajectory = preview.AddComponent<game::PlayerTrajectory>();
    trajectory.lineRenderer = preview.AddComponent<engine::LineRenderer>();
    // The points are relative to the preview object, so the line moves and turns with the runner.
    // Read as world positions, (0, height, distance) would lie near the world's origin wherever
    // the runner is.
    trajectory.lineRenderer->useWorldSpace = false;
    trajectory.drawDistance = 24;
    trajectory.trajectoryPointsDistance = 0.6f;
    return trajectory;
}

// The pose's position is an offset from the focus, its rotation is taken as it is: a focus of (0,
// 1, 10) and a position of (0, 5, -8) put the camera at (0, 6, 2). The target is left for the
// wiring.
game::CameraForTransition& OpeningShot(const char* name, const Vec3& focus, const look::ViewPose& pose) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPositionAndRotation(focus + pose.position, engine::Euler(pose.euler));
    o.AddComponent<game::CameraLens>().fieldOfView = pose.fieldOfView;
    return o.AddComponent<game::CameraForTransition>();
}

// The rendering camera, the menu and end views, the zooming game view riding with the runner,
// and the two shots of the level opening.
struct Viewpoints {
    // Each pointer is null until its step in BuildGameScene has run, and the wiring reads them
    // without a test. A step that is taken out must take its wiring with it. The scene owns the
    // objects, not this struct.
    game::MainCamera* main = nullptr;
    game::CameraClearance* clearance = nullptr;
    game::CameraForGameState* menu = nullptr;
    game::ZoomGameCamera* game = nullptr;
    game::CameraController* zoomIn = nullptr;
    game::CameraController* zoomOut = nullptr;
    game::CameraForGameState* end = nullptr;
    game::CameraForGameState* multiplier = nullptr;
    game::CameraForGameState* result = nullptr;
    game::CameraForTransition* openingClose = nullptr;
    game::CameraForTransition* openingFar = nullptr;
};

// Needs at least one slot, as front() is read unchecked, and a kRunnerCount of at least 1 for
// runners[0]. It works in three stages: bare parent objects, then the steps in either order, then
// the wiring, which may use everything made before it.
void BuildGameScene(const std::vector<SlotData>& slots, const look::Palettes& palettes, PartOrder order) {
    // What the parts hang under, made first: bare objects, with no behaviour of their own.
    GameObject& gameScene = GameObject::Create("GameScene");  // everything shown while a level is played
    // Index 0 is the player and the rest are rivals; the runner's transform and players[0] below
    // both depend on that.
    std::vector<GameObject*> runners;
    for (int i = 0; i < kRunnerCount; ++i)
        runners.push_back(&GameObject::Create(i == 0 ? "Player" : "Rival", &gameScene.transform()));
    engine::Transform& runner = runners[0]->transform();
    GameObject& mainObject = GameObject::Create("MainCamera");
    // The lens is added here and not in a step, because several steps work on this object in
    // either order and each finds it already there.
    mainObject.AddComponent<game::CameraLens>();

    // Steps write their results into these locals by reference, and the wiring reads them. A step
    // must not read what another step writes, or the order would begin to matter; what steps
    // share, such as the runner's transform, is made above.
    std::vector<engine::Ref<game::LevelManager>> levels;
    std::vector<engine::Ref<game::PlayerManager>> players;
    game::PlayerTrajectory* trajectory = nullptr;
    game::LayerManager* layers = nullptr;
    Viewpoints views;
    game::CameraManager* cameras = nullptr;
    game::MultiplierCamera* multiplier = nullptr;
    game::GameDirector* director = nullptr;
    game::MenuDirector* menuDirector = nullptr;
    // A value rather than a pointer, so it is optional until its step fills it. DressGameScene is
    // given its address, which is good only while this function runs.
    std::optional<ui::GamePanels> panels;
    // Worked out from the slot data and not from the level's focus object, because in reversed
    // order the opening shots are made before the levels exist.
    const Vec3 focus0 = slots.front().position + slots.front().cameraFocus;
    // Each part is made alone and wired below, once all are there; nothing wakes before the build
    // ends. So the order they are made in decides nothing: how they run is their types' update order.
    const std::function<void()> parts[] = {
        [&] { look::DressGameScene(palettes); },
        [&] { GameObject::Create("GameManager").AddComponent<game::GameManager>(); },
        [&] { Make<game::PlayerDirector>("PlayerDirector"); },
        [&] { layers = &Make<game::LayerManager>("LayerManager"); },
        [&] { Make<game::TimeController>("TimeController"); },
        [&] { Make<game::SoundManager>("SoundManager"); },
        [&] { Make<game::TouchManager>("TouchManager"); },
        [&] { Make<game::SpawnedCharacters>("SpawnedCharacters"); },
        [&] { levels = BuildLevels(slots, gameScene); },
        [&] {
            // One step fills the whole list in the order of the runners, so reversing the steps
            // does not change who players[0] is.
            for (GameObject* o : runners) players.emplace_back(&o->AddComponent<game::PlayerManager>());
        },
        [&] { trajectory = &BuildTrajectory(runner); },
        [&] { views.main = &mainObject.AddComponent<game::MainCamera>(); },
        [&] { views.clearance = &mainObject.AddComponent<game::CameraClearance>(); },
        [&] { look::DressMainCamera(mainObject); },
        [&] {
            views.menu =
                &StateView<game::CameraForGameState>("MenuView", game::GameState::Menu, look::kMenuView);
        },
        [&] {
            // Starts in the same pose as ZoomIn but stands free of the runner; the wiring hands it
            // the two viewpoints that do ride with the runner.
            views.game = &StateView<game::ZoomGameCamera>("GameView", game::GameState::Game, look::kZoomIn);
        },
        [&] { views.zoomIn = &Viewpoint("ZoomIn", look::kZoomIn, &runner); },
        [&] { views.zoomOut = &Viewpoint("ZoomOut", look::kZoomOut, &runner); },
        [&] {
            views.end =
                &StateView<game::CameraForGameState>("EndView", game::GameState::EndPhase, look::kEndView);
        },
        [&] {
            views.multiplier = &StateView<game::CameraForGameState>(
                "MultiplierView", game::GameState::EndMultiplier, look::kMultiplierView);
        },
        [&] {
            views.result = &StateView<game::CameraForGameState>("ResultView", game::GameState::GameOver,
                                                                look::kResultView);
        },
        [&] { views.openingClose = &OpeningShot("OpeningClose", focus0, look::kOpeningClose); },
        [&] { views.openingFar = &OpeningShot("OpeningFar", focus0, look::kOpeningFar); },
        [&] { cameras = &Make<game::CameraManager>("CameraManager"); },
        [&] { multiplier = &Make<game::MultiplierCamera>("MultiplierCamera"); },
        [&] { director = &Make<game::GameDirector>("GameDirector"); },
        [&] { GameObject::Create("GateLabels").AddComponent<look::GateLabels>(); },
        [&] { panels = ui::BuildGamePanels(mainObject.transform()); },
        [&] { BuildJoystick(); },
        [&] { menuDirector = &Make<game::MenuDirector>("MenuDirector"); },
    };
    // Both ways run the whole list, so the wiring finds the same locals filled; Reversed starts
    // with the MenuDirector and ends with the scene's look.
    if (order == PartOrder::AsWritten)
        for (const auto& make : parts) make();
    else
        for (auto make = std::rbegin(parts); make != std::rend(parts); ++make) (*make)();

    // Masks are found by layer name, so the names must match those set on the objects: "Player" is
    // the layer BuildTouchingBody gives to the runner's body and to the followers' alike.
    const auto& layerNames = engine::Engine::current().service<engine::LayerNames>();
    layers->floorMask = layerNames.GetMask({"Floor"});
    layers->worldLimitsMask = layerNames.GetMask({"Walls"});
    layers->collectableMask = layerNames.GetMask({"Collectable"});
    layers->playerMask = layerNames.GetMask({"Player"});
    layers->goalMask = layerNames.GetMask({"Goal"});
    const engine::Ref<game::PlayerManager> player = players[0];
    trajectory->playerManager = player;

    views.menu->target = &runner;  // the countdown shows whichever slot is played
    views.game->cameraZoomIn = views.zoomIn;
    views.game->cameraZoomOut = views.zoomOut;
    // Called after this function has returned, so it holds its own copy of the Ref. The player may
    // be gone or have no body at that time; both are tested before the zoom is asked for, and give
    // 0.
    views.game->zoomFactor = [player] { return player && player->HasBody() ? player->ZoomFactor() : 0.0f; };
    views.end->target = &runner;
    views.result->target = &runner;
    // The opening shots' offsets are taken from the first slot's focus.
    views.openingClose->target = levels.front()->initialCameraFocus;
    views.openingFar->target = levels.front()->initialCameraFocus;
    cameras->mainCamera = views.main;
    cameras->initialCamera = views.openingClose;
    cameras->zoomOutCamera = views.openingFar;
    // The list's type is spelled out because views.game is a ZoomGameCamera pointer and the others
    // are not, so it could not be deduced. A new state view has to be added here as well, or the
    // CameraManager does not get it.
    for (game::CameraForGameState* v : std::initializer_list<game::CameraForGameState*>{
             views.menu, views.game, views.end, views.multiplier, views.result})
        cameras->cameraForGameStates.emplace_back(v);
    // This view gets no target of its own in the wiring; MultiplierCamera is handed the view and
    // its lens instead.
    multiplier->cameraForGameState = views.multiplier;
    // StateView puts a lens on each view it makes, so this lookup finds one.
    multiplier->camera = views.multiplier->gameObject().GetComponent<game::CameraLens>();

    // Levels and runners hang under this object, so one handle reaches them all.
    director->gameScene = gameScene;
    director->players = players;
    director->listLevels = levels;
    menuDirector->panelMenu = panels->menu;
    menuDirector->panelGame = panels->game;
    menuDirector->panelTopGame = panels->top;
    menuDirector->panelGameOver = panels->gameOver;
    menuDirector->panelLose = panels->lose;
    menuDirector->panelLoading = panels->loading;
    views.clearance->caption = panels->game->handCaption;
    views.clearance->countdown = panels->game->text321;

    // Over the finished scene: it fits the panels and keeps the floor's trail out of every lens.
    dressing::DressGameScene({player, &*panels});
    PrepareShaders();
}

}  // namespace

// Everything is loaded before the scene is registered, so an asset error thrown on the way leaves
// this call without registering either scene, though some templates may already be in place.
void RegisterGameContent(PartOrder order) {
    game::DefineGameLayers();
    // The thinnest things the runner must not pass through (a gate is 0.6 deep, the body 1 across)
    // need steps of at most a 30 Hz frame: a longer frame runs as several.
    engine::Engine::current().clock().maximumStepTime = 1.0f / 30.0f;
    const Catalogue catalogue = LoadCatalogue();
    RegisterTemplates(catalogue);
    game::LoadGameAssets();  // every name in the catalogue now has its template
    engine::Engine::current().service<game::SoundBank>().Load();
    // The same count that BuildGameScene makes runners from, so slots and runners cannot be asked
    // for with different numbers.
    const std::vector<SlotData> slots = LoadSlots(kRunnerCount);
    // Read here, not when the scene first shows them, so a bad file stops the start like any asset.
    const look::Palettes palettes = game::ColorPalette::LoadAll();
    // The returned object is not used: the call is here so that the first use of the recipes falls
    // at the start, as with the palettes.
    look::EffectRecipes::Instance();
    // The scene can be loaded after this function's locals are gone, and more than once, so the
    // lambda owns copies of the data. Files changed later are not seen until RegisterGameContent
    // runs again.
    engine::SceneManager::Register(
        kGameScene, [slots, palettes, order](engine::Scene&) { BuildGameScene(slots, palettes, order); });
    ui::RegisterSplashScene();
}

}  // namespace content
