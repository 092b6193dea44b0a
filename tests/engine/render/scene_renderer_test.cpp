#include "engine/render/scene_renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/mesh.h"
#include "engine/render/screen_batch.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr Color kBlue{0, 0, 1, 1};

// The GL backend on Mesa's surfaceless EGL: no display needed, so these run everywhere CI does.
class OffscreenTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 96, kHeight = 128;
    void SetUp() override {
        Shader::ClearGlobals();
        camera.backgroundColor = kBlue;
        camera.position = {0, 0, -5};
    }
    void TearDown() override { Shader::ClearGlobals(); }

    void Add(const Mesh& mesh, const Material& material, const Mat4& model, uint32_t layer = 0) {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.model = model;
        item.layer = layer;
        frame.items.push_back(item);
    }
    Image Draw() {
        frame.cameras = {camera};
        renderer.Render(frame);
        return surface->device().ReadPixels(nullptr);
    }

    std::unique_ptr<RenderSurface> surface = CreateOffscreenSurface(kWidth, kHeight);
    SceneRenderer renderer{*surface};
    CameraView camera;
    RenderFrame frame;
    std::shared_ptr<Mesh> cube = Mesh::Cube();
    Material red{BuiltinShader::Lit, colors::red};
};

void ExpectNear(const Color& actual, const Color& expected, float tolerance = 0.02f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

TEST_F(OffscreenTest, LitCubeInFrontOfTheCameraIsRedOnTheClearColour) {
    Add(*cube, red, glm::mat4_cast(Euler(20, 30, 0)));
    const Image image = Draw();
    const Color middle = image.pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.x, 0.3f);
    EXPECT_LT(middle.y, 0.05f);
    EXPECT_LT(middle.z, 0.05f);
    ExpectNear(image.pixel(0, 0), kBlue);
    ExpectNear(image.pixel(kWidth - 1, kHeight - 1), kBlue);
}

TEST_F(OffscreenTest, FacesTowardsTheLightAreBrighterThanFacesAway) {
    // Light falling along +Z lights the face that looks back at the camera (-Z) fully and
    // leaves a face seen edge-on to it with ambient alone.
    frame.light.direction = {0, 0, 1};
    frame.light.intensity = 1;
    Add(*cube, red, Mat4(1));
    const float lit = Draw().pixel(kWidth / 2, kHeight / 2).x;
    frame.light.direction = {1, 0, 0};
    const float unlit = Draw().pixel(kWidth / 2, kHeight / 2).x;
    EXPECT_GT(lit, 0.95f);
    EXPECT_NEAR(unlit, renderer.settings.ambient.x, 0.02f);
}

TEST_F(OffscreenTest, WorldRightIsScreenRightAndUpIsUp) {
    Add(*cube, red, glm::translate(Mat4(1), Vec3(1.5f, 1.5f, 0)));
    const Image image = Draw();  // rows top first
    auto redAt = [&](int x, int y) { return image.pixel(x, y).x > 0.3f; };
    EXPECT_TRUE(redAt(kWidth * 3 / 4, kHeight / 4 + 8));   // upper right
    EXPECT_FALSE(redAt(kWidth / 4, kHeight / 4 + 8));      // upper left
    EXPECT_FALSE(redAt(kWidth * 3 / 4, kHeight * 3 / 4));  // lower right
}

TEST_F(OffscreenTest, BackFacesAreCulledSoTheInsideOfACubeIsInvisible) {
    camera.position = {0, 0, 0};
    Add(*cube, red, glm::scale(Mat4(1), Vec3(4)));
    ExpectNear(Draw().pixel(kWidth / 2, kHeight / 2), kBlue);
}

TEST_F(OffscreenTest, CullingMaskHidesOtherLayers) {
    Add(*cube, red, Mat4(1), 5);
    camera.cullingMask = ~(1u << 5);
    ExpectNear(Draw().pixel(kWidth / 2, kHeight / 2), kBlue);
    camera.cullingMask = 1u << 5;
    EXPECT_GT(Draw().pixel(kWidth / 2, kHeight / 2).x, 0.3f);
}

TEST_F(OffscreenTest, CameraIntoRenderTextureThenFullScreenPassThroughMaterial) {
    auto rt = std::make_shared<RenderTexture>(32, 16);
    camera.targetTexture = rt;
    camera.backgroundColor = {0.2f, 0.8f, 0.4f, 1};
    Draw();
    // The surface was not touched by a camera that draws into a texture.
    ExpectNear(surface->device().ReadPixels(rt.get()).pixel(31, 0), camera.backgroundColor);

    auto out = std::make_shared<RenderTexture>(8, 8);
    Material tint(BuiltinShader::UnlitTexture, Color(1, 0.5f, 0, 1));
    renderer.Blit(*rt, out.get(), &tint);
    ExpectNear(surface->device().ReadPixels(out.get()).pixel(4, 4), Color(0.2f, 0.4f, 0, 1));
}

TEST_F(OffscreenTest, ImageEffectRunsAfterTheCameraIntoItsTarget) {
    camera.backgroundColor = {0.8f, 0.6f, 0.4f, 1};
    camera.imageEffect = std::make_shared<Material>(BuiltinShader::UnlitTexture, Color(0.5f, 1, 0, 1));
    ExpectNear(Draw().pixel(3, 3), Color(0.4f, 0.6f, 0, 1));
}

TEST_F(OffscreenTest, GlobalTextureAndColourReachAShaderThatDoesNotDeclareThem) {
    auto rt = std::make_shared<RenderTexture>(4, 4);
    CameraView intoTexture;
    intoTexture.targetTexture = rt;
    intoTexture.backgroundColor = {0.6f, 0.4f, 1, 1};
    intoTexture.depth = -1;  // drawn before the camera that samples its texture
    Shader::SetGlobalTexture("_RenderTex", rt);
    Shader::SetGlobalColor("_ColorTop", {1, 0.5f, 0.5f, 1});
    auto shader =
        std::make_shared<Shader>("Test/Globals", Shader::Get(BuiltinShader::UnlitTexture)->vertexSource(),
                                 R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D _RenderTex;
uniform vec4 _ColorTop;
void main() { o_color = texture(_RenderTex, v_uv) * _ColorTop; }
)",
                                 std::vector<ShaderProperty>{}, RenderState{});
    Material sampler(shader);
    auto quad = Mesh::Quad();
    Add(*quad, sampler, glm::scale(Mat4(1), Vec3(20)));
    frame.cameras = {camera, intoTexture};
    renderer.Render(frame);
    ExpectNear(surface->device().ReadPixels(nullptr).pixel(kWidth / 2, kHeight / 2),
               Color(0.6f, 0.2f, 0.5f, 1));
}

TEST_F(OffscreenTest, OverlayIsInPixelsFromTheBottomLeftAndScreenshotsStoreTheTopRowFirst) {
    ScreenBatch overlay;
    overlay.AddQuad(Rect{0, 0, 10, 10}, colors::red);
    overlay.PushClip(Rect{kWidth - 10.0f, kHeight - 10.0f, 10, 10});
    overlay.AddQuad(Rect{0, 0, kWidth, kHeight}, Color(0, 1, 0, 1));  // clipped to the top-right corner
    overlay.PopClip();
    frame.overlay = &overlay;
    const std::string path = ::testing::TempDir() + "/overlay_shot.png";
    std::remove(path.c_str());
    renderer.RequestScreenshot(path);
    Draw();
    const Image shot = Image::LoadPng(path);
    ASSERT_EQ(shot.width, kWidth);
    ExpectNear(shot.pixel(2, kHeight - 3), colors::red);
    ExpectNear(shot.pixel(kWidth - 3, 2), Color(0, 1, 0, 1));
    ExpectNear(shot.pixel(kWidth / 2, kHeight / 2), kBlue);
}

}  // namespace
}  // namespace engine
