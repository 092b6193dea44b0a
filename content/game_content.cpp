#include "content/game_content.h"

#include <memory>

#include "content/characters.h"
#include "content/level_content.h"
#include "content/level_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "game/camera/camera_manager.h"
#include "game/camera/main_camera.h"
#include "game/camera/multiplier_camera.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/layer_manager.h"
#include "game/core/menu_director.h"
#include "game/core/player_director.h"
#include "game/core/prefabs_manager.h"
#include "game/core/time_controller.h"
#include "game/level/level_manager.h"
#include "game/level/self_destruct_timer.h"
#include "game/runner/character.h"
#include "game/runner/contact_relay.h"
#include "game/runner/follower_manager.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_menu.h"
#include "game/ui/panel_result.h"
#include "game/ui/panel_top_game.h"
#include "game/ui/screen_button.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

// A body that touches things: a kinematic sphere that moves with it, its contacts handed to
// whoever carries it.
void BuildTouchingBody(GameObject& root) {
    BuildBody(root);
    root.setLayer(engine::LayerMask::NameToLayer("Player"));
    root.AddComponent<engine::SphereCollider>().setRadius(0.5f);
    root.AddComponent<engine::Rigidbody>().setIsKinematic(true);
    root.AddComponent<game::ContactRelay>();
}

void BuildFollower(GameObject& root) {
    auto& follower = root.AddComponent<game::FollowerManager>();
    GameObject& body = GameObject::Create("body", &root.transform());
    BuildTouchingBody(body);
    follower.model = body.GetComponent<game::Character>();
}

void RegisterEffect(const std::string& name, Vec3 offset, float lifetime) {
    engine::Templates::Register(
        name, [lifetime](GameObject& root) { root.AddComponent<game::SelfDestructTimer>().Setup(lifetime); },
        engine::TemplatePose{offset});
}

void RegisterTemplates(const Catalogue& catalogue) {
    RegisterPieceTemplates(catalogue);
    const game::PrefabsManager& prefabs = game::PrefabsManager::Instance();
    engine::Templates::Register(prefabs.mainCharacter, BuildTouchingBody);
    engine::Templates::Register(prefabs.follower, BuildFollower);
    RegisterEffect(prefabs.VFX_FlashAppear, {0, 1, 0}, 0.5f);
    RegisterEffect(prefabs.VFX_Disappear, {0, 1, 0}, 0.8f);
    RegisterEffect(prefabs.VFX_Confetti, {0, 2, 0}, 1.5f);
    RegisterEffect(prefabs.VFX_ConfettiExplosion, {0, 0, 0}, 1.0f);
}

template <typename T>
T& Make(const char* name, engine::Transform* parent = nullptr) {
    return GameObject::Create(name, parent).AddComponent<T>();
}

game::CameraController& Viewpoint(const char* name, Vec3 position, Vec3 euler, float fov,
                                  engine::Transform* parent = nullptr) {
    GameObject& o = GameObject::Create(name, parent);
    o.transform().SetPositionAndRotation(position, engine::Euler(euler));
    o.AddComponent<game::CameraLens>().fieldOfView = fov;
    return o.AddComponent<game::CameraController>();
}

template <typename T>
T& StateView(const char* name, game::GameState state, Vec3 position, Vec3 euler) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPositionAndRotation(position, engine::Euler(euler));
    o.AddComponent<game::CameraLens>();
    T& view = o.AddComponent<T>();
    view.gameState = state;
    return view;
}

game::ScreenButton& Button(const char* name, engine::Transform& panel, engine::Vec2 min, engine::Vec2 size) {
    auto& b = Make<game::ScreenButton>(name, &panel);
    b.min = min;
    b.size = size;
    return b;
}

void BuildGameScene(const std::vector<SlotData>& slots) {
    GameObject::Create("GameManager").AddComponent<game::GameManager>();
    Make<game::PlayerDirector>("PlayerDirector");
    auto& layers = Make<game::LayerManager>("LayerManager");
    layers.floorMask = engine::LayerMask::GetMask({"Floor"});
    layers.worldLimitsMask = engine::LayerMask::GetMask({"Walls"});
    layers.collectableMask = engine::LayerMask::GetMask({"Collectable"});
    layers.playerMask = engine::LayerMask::GetMask({"Player"});
    layers.goalMask = engine::LayerMask::GetMask({"Goal"});
    Make<game::TimeController>("TimeController");
    Make<game::SpawnedCharacters>("SpawnedCharacters");

    // Everything shown while a level is played.
    GameObject& gameScene = GameObject::Create("GameScene");
    std::vector<engine::Ref<game::LevelManager>> levels;
    for (const SlotData& slot : slots) {
        GameObject& o = GameObject::Create(slot.name, &gameScene.transform());
        o.transform().SetPositionAndRotation(slot.position, engine::Euler(0, slot.yaw, 0));
        auto& level = o.AddComponent<game::LevelManager>();
        for (size_t i = 0; i < slot.spawns.size(); ++i) {
            GameObject& spawn = GameObject::Create("Spawn", &o.transform());
            spawn.transform().SetPositionAndRotation(slot.position + slot.spawns[i], engine::kIdentity);
            level.listSpawns.emplace_back(&spawn.transform());
        }
        GameObject& focus = GameObject::Create("CameraFocus", &o.transform());
        focus.transform().setPosition(slot.position + slot.cameraFocus);
        level.initialCameraFocus = &focus.transform();
        levels.emplace_back(&level);
    }
    std::vector<engine::Ref<game::PlayerManager>> players;
    for (int i = 0; i < kRunnerCount; ++i)
        players.emplace_back(&Make<game::PlayerManager>(i == 0 ? "Player" : "Rival", &gameScene.transform()));
    game::PlayerManager& player = *players[0];

    // Cameras: the rendering camera, the menu and end views, the zooming game view riding with
    // the runner, and the two shots of the level opening.
    GameObject& mainObject = GameObject::Create("MainCamera");
    mainObject.AddComponent<game::CameraLens>();
    auto& mainCamera = mainObject.AddComponent<game::MainCamera>();
    auto& menuView =
        StateView<game::CameraForGameState>("MenuView", game::GameState::Menu, {0, 14, -18}, {30, 0, 0});
    auto& gameView =
        StateView<game::ZoomGameCamera>("GameView", game::GameState::Game, {0, 8, -10}, {25, 0, 0});
    auto& zoomIn = Viewpoint("ZoomIn", {0, 7, -9}, {25, 0, 0}, 60, &player.transform());
    auto& zoomOut = Viewpoint("ZoomOut", {0, 12, -15}, {30, 0, 0}, 70, &player.transform());
    gameView.cameraZoomIn = zoomIn;
    gameView.cameraZoomOut = zoomOut;
    engine::Ref<game::PlayerManager> runner(player);
    gameView.zoomFactor = [runner] { return runner && runner->HasBody() ? runner->ZoomFactor() : 0.0f; };
    auto& endView =
        StateView<game::CameraForGameState>("EndView", game::GameState::EndPhase, {0, 9, -12}, {25, 0, 0});
    endView.target = player.transform();
    auto& multiplierView = StateView<game::CameraForGameState>(
        "MultiplierView", game::GameState::EndMultiplier, {0, 10, -14}, {25, 0, 0});
    const Vec3 focus0 = slots.front().position + slots.front().cameraFocus;
    auto transition = [&](const char* name, Vec3 offset, Vec3 euler) -> game::CameraForTransition& {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPositionAndRotation(focus0 + offset, engine::Euler(euler));
        o.AddComponent<game::CameraLens>();
        auto& c = o.AddComponent<game::CameraForTransition>();
        c.target = levels.front()->initialCameraFocus;  // the offset is taken from this focus
        return c;
    };
    auto& initialCamera = transition("OpeningClose", {0, 2, -4}, {15, 0, 0});
    auto& zoomOutCamera = transition("OpeningFar", {0, 10, -16}, {30, 0, 0});
    auto& cameras = Make<game::CameraManager>("CameraManager");
    cameras.mainCamera = mainCamera;
    cameras.initialCamera = initialCamera;
    cameras.zoomOutCamera = zoomOutCamera;
    for (auto* v : {&menuView, static_cast<game::CameraForGameState*>(&gameView), &endView, &multiplierView})
        cameras.cameraForGameStates.emplace_back(v);
    auto& multiplier = Make<game::MultiplierCamera>("MultiplierCamera");
    multiplier.cameraForGameState = multiplierView;
    multiplier.camera = multiplierView.gameObject().GetComponent<game::CameraLens>();

    game::PlayerManager::hooks.isGameCamera = [] {
        return game::MainCamera::Instance() && game::MainCamera::Instance()->IsGameCamera();
    };
    game::PlayerManager::hooks.pressCounted = [] {
        if (game::GameDirector::instance && game::GameDirector::instance->showingHandTutorial)
            game::GameDirector::instance->HideHandTutorial();
    };

    auto& director = Make<game::GameDirector>("GameDirector");
    director.gameScene = gameScene;
    director.players = players;
    director.listLevels = levels;

    // Panels on a 540 x 960 screen; the buttons sit where a thumb finds them.
    GameObject& canvas = GameObject::Create("Canvas");
    auto& menu = Make<game::PanelMenu>("PanelMenu", &canvas.transform());
    menu.levelMenu = GameObject::Create("LevelMenu", &menu.transform());
    menu.buttonPlay = Button("Play", menu.transform(), {170, 120}, {200, 90});
    auto& panelGame = Make<game::PanelGame>("PanelGame", &canvas.transform());
    panelGame.text321Transform = GameObject::Create("Text321", &panelGame.transform()).transform();
    panelGame.finger = GameObject::Create("Finger", &panelGame.transform());
    panelGame.arrowTwoWays = GameObject::Create("ArrowTwoWays", &panelGame.transform());
    auto& top = Make<game::PanelTopGame>("PanelTopGame", &canvas.transform());
    auto& over = Make<game::PanelGameOver>("PanelGameOver", &canvas.transform());
    over.coinsPanel = GameObject::Create("Coins", &over.transform());
    over.multiplierRow = GameObject::Create("Multiplier", &over.transform());
    over.coinsMultipliedPanel = GameObject::Create("CoinsMultiplied", &over.transform());
    over.buttonNext = Button("Next", over.transform(), {170, 120}, {200, 90});
    auto& lose = Make<game::PanelLose>("PanelLose", &canvas.transform());
    lose.buttonNext = Button("Retry", lose.transform(), {170, 120}, {200, 90});
    auto& loading = Make<game::PanelTransitions>("PanelLoading", &canvas.transform());
    loading.gameObject().SetActive(false);
    lose.gameObject().SetActive(false);

    auto& menuDirector = Make<game::MenuDirector>("MenuDirector");
    menuDirector.panelMenu = menu;
    menuDirector.panelGame = panelGame;
    menuDirector.panelTopGame = top;
    menuDirector.panelGameOver = over;
    menuDirector.panelLose = lose;
    menuDirector.panelLoading = loading;
}

}  // namespace

void RegisterGameContent() {
    const Catalogue catalogue = LoadCatalogue();
    RegisterTemplates(catalogue);
    game::LoadGameAssets();  // every name in the catalogue now has its template
    const std::vector<SlotData> slots = LoadSlots(kRunnerCount);
    engine::SceneManager::Register(kGameScene, [slots](engine::Scene&) { BuildGameScene(slots); });
}

}  // namespace content
