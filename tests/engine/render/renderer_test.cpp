// Tests: engine/render/renderer.cpp, engine/render/camera.cpp, engine/render/light.cpp, engine/render/line_renderer.cpp, engine/render/material.cpp, engine/render/mesh_renderer.cpp, engine/render/particle_system.cpp, engine/render/text_mesh.cpp, engine/core/random.cpp
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// Runs whole engine frames and reads back what the renderer did, so components, cameras, materials
// and the renderer are tested together. The fixture owns the engine in which the objects are
// created, and its helpers place cameras and cubes. Frame runs one step and returns the draw
// calls, instances, triangles and passes counted. Those counts are also kept on a null surface, so
// only the last test needs an offscreen one for real pixels.
constexpr float kDt = 1.0f / 60;

// The engine's real loop with the renderer service on its default null surface.
class RendererTest : public ::testing::Test {
  protected:
    // The default position looks along +Z at the origin, where the tests place their cubes. The
    // camera is left untagged, so it does not become the main camera by itself.
    Camera& MakeCamera(Vec3 position = {0, 0, -10}) {
        GameObject& go = GameObject::Create("camera");
        go.transform().setPosition(position);
        return go.AddComponent<Camera>();
    }
    // The cubes share the fixture's one mesh, without which two of them could not be drawn in one
    // call.
    MeshRenderer& MakeCube(Vec3 position, std::shared_ptr<Material> material, std::string name = "cube") {
        GameObject& go = GameObject::Create(std::move(name));
        go.transform().setPosition(position);
        return go.AddComponent<MeshRenderer>(cube, std::move(material));
    }
    // The reference points at the renderer's own counts, so read what you need before running
    // another frame.
    const FrameStats& Frame() {
        engine.RunFrame(kDt);
        return Engine::current().service<Renderer>().stats();
    }

    // Declared first, so the engine exists before a test creates any object and is destroyed after
    // the fixture's mesh and material references are released.
    Engine engine;
    std::shared_ptr<Mesh> cube = Mesh::Cube();
    std::shared_ptr<Material> red = std::make_shared<Material>(BuiltinShader::Lit, colors::red);
};

// Of four cubes one is drawn at first; the other three are each ruled out by a single cause: the
// layer, the enabled flag or the active flag.
TEST_F(RendererTest, OnlyActiveEnabledRenderersOnLayersInTheMaskAreDrawn) {
    MakeCamera().cullingMask = ~(1u << 8);
    MeshRenderer& shown = MakeCube({0, 0, 0}, red);
    MeshRenderer& hiddenLayer = MakeCube({1, 0, 0}, red);
    hiddenLayer.gameObject().setLayer(8);
    MeshRenderer& disabled = MakeCube({-1, 0, 0}, red);
    disabled.setEnabled(false);
    MakeCube({0, 1, 0}, red).gameObject().SetActive(false);
    EXPECT_EQ(Frame().instances, 1);
    disabled.setEnabled(true);
    EXPECT_EQ(Frame().instances, 2);
    Destroy(shown.gameObject());  // gone from this very frame's drawing
    EXPECT_EQ(Frame().instances, 1);
    EXPECT_EQ(Frame().instances, 1);
}

TEST_F(RendererTest, DrawingOffSkipsTheRenderPhaseUntilASurfaceIsSet) {
    MakeCamera();
    MakeCube({0, 0, 0}, red);
    EXPECT_EQ(Frame().instances, 1);
    Renderer& renderer = Engine::current().service<Renderer>();
    renderer.SetDrawing(false);
    MakeCube({1, 0, 0}, red);
    EXPECT_EQ(Frame().instances, 1);  // the last frame drawn, from before
    // Setting a surface turns drawing on again without a call to SetDrawing, and the cube added in
    // the meantime appears.
    renderer.SetSurface(CreateNullSurface(540, 960));
    EXPECT_EQ(Frame().instances, 2);
}

TEST_F(RendererTest, SharedMaterialsBatchAndOwnMaterialsAreCopies) {
    MakeCamera();
    MeshRenderer& a = MakeCube({0, 0, 0}, red);
    MakeCube({1, 0, 0}, red);
    EXPECT_EQ(Frame().drawCalls, 1);
    // Asking for material() gives this renderer its own copy, so the shared red keeps its colour.
    // The two cubes no longer share a material and need two draws.
    a.material().setColor(colors::white);
    EXPECT_EQ(red->color(), colors::red);
    EXPECT_EQ(Frame().drawCalls, 2);
    a.tint = Color(0.5f);  // a tint alone never splits a batch
    EXPECT_EQ(Frame().drawCalls, 2);
}

TEST_F(RendererTest, CamerasDrawInDepthOrderEachWithItsOwnMask) {
    Camera& front = MakeCamera();
    front.depth = 2;
    front.cullingMask = 1u << 1;
    MakeCamera().cullingMask = 1u << 0;
    MakeCube({0, 0, 0}, red);
    MakeCube({0, 0, 0}, red).gameObject().setLayer(1);
    const FrameStats& s = Frame();
    EXPECT_EQ(s.passes, 2);
    // Both cubes stand in the same place, and each camera's mask lets one through. Were the masks
    // ignored, two passes would give four instances.
    EXPECT_EQ(s.instances, 2);
    MakeCamera().gameObject().SetActive(false);
    EXPECT_EQ(Frame().passes, 2);
}

TEST_F(RendererTest, CameraProjectsThroughItsTransformOntoTheScreen) {
    Engine::current().service<Renderer>().SetSurface(CreateNullSurface(100, 200));
    Camera& camera = MakeCamera({0, 0, -10});
    camera.fieldOfView = 90;
    camera.transform().setRotation(Euler(0, 0, 0));
    // Portrait 100 x 200 at distance 10: half-height 10, half-width 5.
    const Vec3 s = camera.WorldToScreenPoint({5, 10, 0});
    // The point therefore falls on the top right corner. Screen x and y are pixels from the bottom
    // left, and z is the distance in front of the camera.
    EXPECT_NEAR(s.x, 100, 1e-3f);
    EXPECT_NEAR(s.y, 200, 1e-3f);
    EXPECT_NEAR(s.z, 10, 1e-3f);
    EXPECT_NEAR(camera.aspect(), 0.5f, 1e-6f);
    // A target texture replaces the surface as the source of the size, so the centre moves to 64 /
    // 2 = 32. No frame has to run for this to take effect.
    camera.targetTexture = std::make_shared<RenderTexture>(64, 64);
    EXPECT_EQ(camera.pixelWidth(), 64);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 0}).x, 32, 1e-3f);
}

TEST_F(RendererTest, MainCameraIsTheFirstActiveOneTaggedSo) {
    Camera& plain = MakeCamera();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& tagged = MakeCamera();
    tagged.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    // A disabled camera drops out of both the main camera lookup and the list of cameras at once,
    // before any frame runs.
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&plain});
}

// Effects neither shift the shared sequence nor, given one seed, vary between runs.
TEST_F(RendererTest, ParticleSystemsLeaveTheSharedGeneratorAloneAndOneSeedPlaysAlike) {
    ParticleSettings s;
    s.rateOverTime = 0;
    s.bursts = {{0, 5}};
    s.startSpeed = {1, 9};
    s.shape = EmitterShape::Sphere;
    // Notes the first value after the seed, then seeds again. If creating any of the three systems
    // drew from the shared generator, the value read afterwards would be a later one.
    Random::Seed(3);
    const float expected = Random::Value();
    Random::Seed(3);
    ParticleSystem& a = GameObject::Create("a").AddComponent<ParticleSystem>(s, 42);
    ParticleSystem& b = GameObject::Create("b").AddComponent<ParticleSystem>(s, 42);
    // No seed is given here, and even then the system must not take one from the shared generator.
    GameObject::Create("c").AddComponent<ParticleSystem>(s);
    EXPECT_EQ(Random::Value(), expected);
    engine.RunFrame(kDt);
    ASSERT_EQ(a.particleCount(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(a.emitter().particles()[i].velocity, b.emitter().particles()[i].velocity);
}

TEST_F(RendererTest, MeshRendererBoundsAreInWorldSpace) {
    MeshRenderer& r = MakeCube({3, 0, 0}, red);
    // The scale differs on each axis so that swapped axes would show. For a cube of size 1 the
    // world size equals the scale.
    r.transform().setLocalScale({2, 4, 6});
    const Bounds b = r.bounds();
    EXPECT_NEAR(b.center.x, 3, 1e-5f);
    EXPECT_NEAR(b.size().y, 4, 1e-5f);
    EXPECT_NEAR(b.size().z, 6, 1e-5f);
}

TEST_F(RendererTest, ParticleSystemPlaysOnAwakeAndFinishesHeadless) {
    ParticleSettings s;
    s.looping = false;
    s.duration = 0.5f;
    s.rateOverTime = 0;
    s.bursts = {{0, 8}};
    s.startLifetime = 0.5f;
    GameObject& go = GameObject::Create("vfx");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>(s);
    MakeCamera();
    EXPECT_EQ(Frame().instances, 8);  // drawn on the null backend all the same
    EXPECT_TRUE(ps.isPlaying());
    // Forty frames are about 0.67 seconds, past both the half-second emission and the half-second
    // life of the particles.
    engine.RunFrames(40, kDt);
    EXPECT_TRUE(ps.isStopped());
    // Changes the live settings, which apply to particles emitted from then on. The old ones are
    // gone, so the first particle after Play is a new one.
    ps.main().startColor = colors::cyan;
    ps.Play();
    engine.RunFrame(kDt);
    EXPECT_EQ(ps.emitter().particles()[0].color, colors::cyan);
    ps.Stop(StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps.isStopped());

    ParticleSystem& idle = GameObject::Create("idle").AddComponent<ParticleSystem>();
    EXPECT_TRUE(idle.isPlaying());  // playOnAwake
    GameObject& later = GameObject::Create("later");
    // An inactive object delays the component's waking until it is activated, which leaves time to
    // clear playOnAwake. On an active object the system would already be playing when AddComponent
    // returns, as the idle one above is.
    later.SetActive(false);
    ParticleSystem& manual = later.AddComponent<ParticleSystem>();
    manual.playOnAwake = false;
    later.SetActive(true);
    engine.RunFrame(kDt);
    EXPECT_TRUE(manual.isStopped());
}

TEST_F(RendererTest, TextMeshHidesWhenDisabledAndRebuildsOnlyOnChange) {
    MakeCamera();
    TextMesh& text = GameObject::Create("label").AddComponent<TextMesh>();
    text.text = "Bob";
    // Two triangles per letter: three letters give 6, and the five further down give 10.
    EXPECT_EQ(Frame().triangles, 6);
    const uint64_t version = text.mesh().version();
    // A new colour must reach the drawing without a rebuild of the vertices, so the mesh version
    // stays the same.
    text.color = colors::red;
    Frame();
    EXPECT_EQ(text.mesh().version(), version);
    text.text = "Bobby";
    EXPECT_EQ(Frame().triangles, 10);
    text.setEnabled(false);
    EXPECT_EQ(Frame().drawCalls, 0);
}

TEST_F(RendererTest, LineRendererPointsAndSpaces) {
    MakeCamera();
    LineRenderer& line = GameObject::Create("line").AddComponent<LineRenderer>();
    line.setPositionCount(3);
    line.SetPosition(2, {1, 2, 3});
    EXPECT_EQ(line.GetPosition(2), Vec3(1, 2, 3));
    EXPECT_EQ(line.GetPosition(0), Vec3(0));
    EXPECT_THROW(line.SetPosition(3, {}), std::out_of_range);
    EXPECT_THROW(line.GetPosition(-1), std::out_of_range);
    // Three points make two segments of two triangles each. Points 0 and 1 are both still at the
    // origin, yet their segment is counted.
    EXPECT_EQ(Frame().triangles, 4);
    // A single point has no segment, so the line adds no draw call at all.
    line.setPositionCount(1);
    EXPECT_EQ(Frame().drawCalls, 0);
}

TEST_F(RendererTest, OffscreenFrameLitByTheLightComponentAndWrittenAsScreenshot) {
    // Shared, so the test keeps its own hold on the surface and can read pixels from its device
    // after handing it to the renderer.
    auto surface = std::shared_ptr<RenderSurface>(CreateOffscreenSurface(60, 80));
    Renderer& renderer = Engine::current().service<Renderer>();
    renderer.SetSurface(surface);
    Camera& camera = MakeCamera({0, 0, -5});
    camera.backgroundColor = {0, 0, 1, 1};
    MakeCube({0, 0, 0}, red);
    Light& light = GameObject::Create("sun").AddComponent<Light>();
    light.intensity = 1;
    light.transform().setRotation(LookRotation({0, 0, 1}));  // straight at the face the camera sees
    const game::TempDir temp;
    const std::string path = (temp.path() / "renderer_shot.png").string();
    // Must be asked for before the frame runs, since the picture is taken as part of that frame.
    renderer.RequestScreenshot(path);
    engine.RunFrame(kDt);
    const Image shot = Image::LoadPng(path);
    // Pixel (30, 40) is the middle of the 60 x 80 picture, where the cube's lit face is. The
    // corner checked next shows the bare background.
    EXPECT_GT(shot.pixel(30, 40).x, 0.95f);
    EXPECT_EQ(shot.pixel(0, 0), Color(0, 0, 1, 1));
    light.transform().setRotation(LookRotation({1, 0, 0}));  // grazing: ambient only
    engine.RunFrame(kDt);
    // Read straight from the surface, as the one screenshot request was used up by the frame
    // before.
    EXPECT_LT(surface->device().ReadPixels(nullptr).pixel(30, 40).x, 0.6f);
}

}  // namespace
}  // namespace engine
