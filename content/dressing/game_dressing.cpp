#include "content/dressing/game_dressing.h"

#include <memory>

#include "content/dressing/debug_panel.h"
#include "content/dressing/dressing_layers.h"
#include "content/dressing/dressing_shaders.h"
#include "content/ui/game_panels.h"
#include "engine/core/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_lens.h"
#include "game/core/event_pump.h"
#include "game/level/floor_breaker.h"
#include "game/ui/camera_postprocessing.h"
#include "game/ui/container_fix_ratio.h"
#include "game/ui/device_manager.h"
#include "game/ui/floor_trail.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_menu.h"
#include "game/ui/panel_pause.h"
#include "game/ui/panel_result.h"
#include "game/ui/panel_settings.h"
#include "game/ui/panel_top_game.h"
#include "game/ui/render_tex.h"

namespace content::dressing {

namespace {

using engine::GameObject;
using Fit = game::ContainerFixRatio;

constexpr float kTrailWidth = 0.7f;
constexpr float kFloorCameraHeight = 40;  // above the floor; the view is orthographic

// A panel's content box shrinks away from the notch at the edges it hugs: what is anchored to the
// top (the coin pills, the level bar) moves below the top strip, what is anchored to the bottom
// (the big buttons, the debug slider) above the bottom one.
void FitToNotch(const game::PanelTransitions* panel, bool top, bool bottom) {
    if (!panel || !panel->panelPunch) return;
    GameObject& content = panel->panelPunch->gameObject();
    if (!engine::ui::FindRect(content)) return;
    // The scene wakes its components after the build, so each fitter wakes with the edge set here.
    if (top) content.AddComponent<Fit>().anchorType = Fit::AnchorType::Top;
    if (bottom) content.AddComponent<Fit>().anchorType = Fit::AnchorType::Bottom;
}

void FitScreens(const ui::GamePanels& panels) {
    FitToNotch(panels.menu.get(), true, true);
    FitToNotch(panels.game.get(), true, true);
    FitToNotch(panels.top.get(), true, false);
    FitToNotch(panels.gameOver.get(), false, true);
    FitToNotch(panels.lose.get(), false, true);
    FitToNotch(panels.pause.get(), true, true);
    FitToNotch(panels.settings.get(), true, true);
}

// The top-down floor camera, the plane it is fitted over and the trail it sees; the floor shader
// shows the glowing result where the runner went.
void BuildFloorTrail(const engine::Ref<game::PlayerManager>& player) {
    const uint32_t trailMask = 1u << DressingLayers::kTrail;
    // Every viewpoint hands its mask to the rendering camera: none of them may show the trail.
    for (auto* lens : engine::FindObjectsOfType<game::CameraLens>()) lens->cullingMask &= ~trailMask;

    GameObject& grid = GameObject::Create("FloorGrid");
    grid.setTag("Grid");
    grid.setLayer(DressingLayers::kTrail);
    static const std::shared_ptr<engine::Mesh> plane = engine::Mesh::Plane();
    static const auto blank = std::make_shared<engine::Material>(engine::BuiltinShader::UnlitColor);
    auto& gridRenderer = grid.AddComponent<engine::MeshRenderer>(plane, blank);
    gridRenderer.setEnabled(false);  // only its bounds matter

    GameObject& trailObject = GameObject::Create("FloorTrailLine");
    trailObject.setLayer(DressingLayers::kTrail);
    auto& line = trailObject.AddComponent<engine::LineRenderer>();
    line.style.startWidth = line.style.endWidth = kTrailWidth;
    static const auto ink = std::make_shared<engine::Material>(engine::BuiltinShader::Line);
    line.material = ink;

    GameObject& cameraObject = GameObject::Create("FloorCamera");
    cameraObject.SetActive(false);  // starts with the first course
    cameraObject.transform().SetPositionAndRotation({0, kFloorCameraHeight, 0}, engine::Euler(90, 0, 0));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.nearClipPlane = 1;
    camera.farClipPlane = kFloorCameraHeight * 2;
    camera.cullingMask = trailMask;
    camera.backgroundColor = {0, 0, 0, 0};
    camera.depth = -10;  // before the main camera, which samples what it drew
    auto& renderTex = cameraObject.AddComponent<game::RenderTex>();
    static const auto glow = std::make_shared<engine::Material>(GetShader(DressingShader::TrailGlow));
    cameraObject.AddComponent<game::CameraPostprocessing>().material = glow;

    auto& trail = GameObject::Create("FloorTrail").AddComponent<game::FloorTrail>();
    trail.runner = player;
    trail.renderTex = renderTex;
    trail.grid = gridRenderer;
    trail.line = line;
}

}  // namespace

void DressGameScene(const GameSceneParts& parts) {
    ConfigureDressingLayers();
    GameObject::Create("EventPump").AddComponent<game::EventPump>();
    GameObject::Create("DeviceManager").AddComponent<game::DeviceManager>();
    if (parts.panels) FitScreens(*parts.panels);

    auto& breaker = GameObject::Create("FloorBreaker").AddComponent<game::FloorBreaker>();
    breaker.runner = parts.player;
    breaker.floorMask = engine::Engine::current().service<engine::LayerNames>().GetMask({"Floor"});

    BuildFloorTrail(parts.player);
    BuildDebugPanel();
}

}  // namespace content::dressing
