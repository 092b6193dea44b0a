// Tests: game/ui/render_tex.cpp, game/ui/camera_postprocessing.cpp
#include "game/ui/render_tex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "game/ui/camera_postprocessing.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// Collects log messages in memory. It has no engine of its own: the helpers create objects in the
// engine the test has made, so one must exist before Floor or TopCamera is called.
class RenderTexTest : public ::testing::Test {
  protected:
    RenderTexTest() {
        engine::Log::SetVerbose(true);
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            (level == engine::LogLevel::Warning ? warnings : debug).emplace_back(m);
        });
    }
    ~RenderTexTest() override {
        // The sink captures this fixture, so the previous one has to be put back before the lists
        // are destroyed.
        engine::Log::SetSink(previous_);
        engine::Log::SetVerbose(false);
    }

    // The 10 x 10 plane scaled to the floor's size.
    GameObject& Floor(Vec3 scale, Vec3 position, bool withRenderer = true) {
        GameObject& floor = GameObject::Create("Floor");
        floor.setTag("Grid");
        floor.transform().setLocalScale(scale);
        floor.transform().setPosition(position);
        if (withRenderer)
            floor.AddComponent<engine::MeshRenderer>(
                engine::Mesh::Plane(), std::make_shared<engine::Material>(engine::BuiltinShader::Lit));
        return floor;
    }
    // The camera starts at x and z 0 while the size test centres its floor at (3, 5), so a camera
    // that is not moved shows.
    engine::Camera& TopCamera() {
        GameObject& go = GameObject::Create("FloorCamera");
        go.transform().setPosition({0, 30, 0});
        auto& camera = go.AddComponent<engine::Camera>();
        camera.orthographic = true;
        go.AddComponent<RenderTex>();
        return camera;
    }

    std::vector<std::string> warnings, debug;

  private:
    engine::Log::Sink previous_;
};

struct FloorCase {
    Vec3 scale;
    int width, height;
    float halfHeight;
    const char* line;
};

TEST_F(RenderTexTest, FitsTheFloorAndPublishesItsPlacement) {
    // The 10 x 10 plane scaled by 2 and 4 is 20 x 40: the longer side gets 4096 pixels, the
    // shorter 4096 * 20 / 40 = 2048, and the half height is 40 / 2 = 20. For 30 x 10 the shorter
    // side is 4096 * 10 / 30 = 1365.33, hence 1366.
    const FloorCase cases[] = {
        {{2, 1, 4}, 2048, 4096, 20, "sizex= 2048 sizeY= 4096"},
        {{3, 1, 3}, 4096, 4096, 15, "sizex= 4096 sizeY= 4096"},
        {{3, 1, 1}, 4096, 1366, 5, "sizex= 4096 sizeY= 1365.3334"},  // fractional pixels round up
    };
    for (const FloorCase& c : cases) {
        // A new engine per case, so that no floor, camera or shader global of the case before can
        // be picked up.
        engine::Engine local;
        debug.clear();
        Floor(c.scale, {3, 0, 5});
        engine::Camera& camera = TopCamera();
        local.RunFrame(0.02f);
        ASSERT_TRUE(camera.targetTexture);
        EXPECT_EQ(camera.targetTexture->width(), c.width);
        EXPECT_EQ(camera.targetTexture->height(), c.height);
        EXPECT_EQ(camera.targetTexture->depthBits(), 16);
        EXPECT_FLOAT_EQ(camera.orthographicSize, c.halfHeight);
        EXPECT_EQ(camera.transform().position(), Vec3(3, 30, 5));
        // The vector carries the floor's size in x and y and its centre in z and w: (20, 40, 3, 5)
        // for the first case.
        const Vec4 st = local.service<engine::ShaderGlobals>().GetVector("_RenderTex_ST");
        EXPECT_NEAR(st.x, 10 * c.scale.x, 1e-3f);
        EXPECT_NEAR(st.y, 10 * c.scale.z, 1e-3f);
        EXPECT_FLOAT_EQ(st.z, 3);
        EXPECT_FLOAT_EQ(st.w, 5);
        EXPECT_EQ(local.service<engine::ShaderGlobals>().GetMatrix("_CameraMatrix"),
                  camera.gameObject().GetComponent<RenderTex>()->projectionMatrix);
        EXPECT_NE(std::find(debug.begin(), debug.end(), c.line), debug.end()) << c.line;
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RenderTexTest, WithoutAUsableGridItWarnsAndStaysOff) {
    // Two ways to have no usable grid: no tagged object at all, or one without a renderer.
    for (bool gridExists : {false, true}) {
        engine::Engine local;
        warnings.clear();
        if (gridExists) Floor({1, 1, 1}, {0, 0, 0}, false);
        engine::Camera& camera = TopCamera();
        local.RunFrames(2, 0.02f);
        EXPECT_FALSE(camera.targetTexture);
        EXPECT_EQ(local.service<engine::ShaderGlobals>().GetVector("_RenderTex_ST"), Vec4(0));
        // Two frames have run, so a single warning shows that it is not repeated every frame.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("Grid"), std::string::npos) << warnings[0];
    }
}

TEST_F(RenderTexTest, PostprocessingPublishesTheTextureWhichGoesWithItsOwner) {
    engine::Engine engine;
    Floor({2, 1, 4}, {0, 0, 0});
    engine::Camera& camera = TopCamera();
    auto effect = std::make_shared<engine::Material>(engine::BuiltinShader::UnlitTexture);
    camera.gameObject().AddComponent<CameraPostprocessing>().material = effect;
    engine.RunFrame(0.02f);
    EXPECT_EQ(camera.imageEffect, effect);
    ASSERT_TRUE(camera.targetTexture);
    EXPECT_EQ(engine.service<engine::ShaderGlobals>().GetTexture("_RenderTex"), camera.targetTexture);

    // A weak pointer, since a shared one held here would keep the texture alive and defeat the
    // check below.
    const std::weak_ptr<engine::RenderTexture> texture = camera.targetTexture;
    engine::Destroy(*camera.gameObject().GetComponent<RenderTex>());
    engine.RunFrames(2, 0.02f);
    // Expiry means that neither the camera nor the shader globals still own the texture, although
    // the camera itself was not destroyed.
    EXPECT_TRUE(texture.expired());
    EXPECT_FALSE(engine.service<engine::ShaderGlobals>().GetTexture("_RenderTex"));
}

}  // namespace
}  // namespace game
