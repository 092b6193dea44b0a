// Tests: engine/render/scene_renderer.cpp, engine/render/gl_device.cpp, engine/render/desktop/gl_offscreen.cpp, engine/render/desktop/gl_driver.cpp, engine/render/shader.cpp, engine/render/gl_shader_sources.cpp, engine/render/glsl_chunks.cpp, engine/render/screen_batch.cpp, engine/render/render_device.cpp, engine/render/render_surface.cpp, engine/render/texture.cpp
#include "engine/render/scene_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/line_geometry.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/screen_batch.h"
#include "engine/render/text_geometry.h"
#include "engine/render/texture.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

constexpr Color kBlue{0, 0, 1, 1};

// The GL backend on Mesa's surfaceless EGL: no display needed, so these run everywhere CI does.
// Each runs on the desktop's GL and on GLES 3.0, the browser's, from the same shader texts.
class OffscreenTest : public ::testing::TestWithParam<GlProfile> {
  protected:
    // Unequal sides, so exchanging width and height moves the pixels being checked.
    static constexpr int kWidth = 96, kHeight = 128;
    // Five units back on Z, looking along +Z, puts the origin in the middle of the view.
    void SetUp() override {
        camera.backgroundColor = kBlue;
        camera.position = {0, 0, -5};
    }

    // The item keeps the addresses of the mesh and the material, so both must live until the last
    // Draw that includes them.
    void Add(const Mesh& mesh, const Material& material, const Mat4& model, uint32_t layer = 0) {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.model = model;
        item.layer = layer;
        frame.items.push_back(item);
    }
    // Copies the camera into the frame on each call, so edits to `camera` count from the next
    // Draw. It also replaces any camera list set before; tests with several cameras call Render
    // themselves. Reading from nullptr means the surface, not a render texture.
    Image Draw() {
        frame.cameras = {camera};
        renderer.Render(frame);
        return surface->device().ReadPixels(nullptr);
    }

    // Members are built in this order and destroyed in reverse: the renderer is handed the
    // surface, so the surface must come first.
    std::unique_ptr<RenderSurface> surface = CreateOffscreenSurface(kWidth, kHeight, GetParam());
    SceneRenderer renderer{*surface};
    CameraView camera;
    RenderFrame frame;
    std::shared_ptr<Mesh> cube = Mesh::Cube();
    Material red{BuiltinShader::Lit, colors::red};
};

// A tolerance of 0.02 is about five steps of an 8-bit channel (0.02 * 255 = 5.1), which leaves
// room for rounding.
void ExpectNear(const Color& actual, const Color& expected, float tolerance = 0.02f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

TEST_P(OffscreenTest, LitCubeInFrontOfTheCameraIsRedOnTheClearColour) {
    Add(*cube, red, glm::mat4_cast(Euler(20, 30, 0)));
    const Image image = Draw();
    const Color middle = image.pixel(kWidth / 2, kHeight / 2);
    // The shade of the turned cube depends on its angle to the light, so 0.3 asks only for a clear
    // red, while green and blue must stay near zero.
    EXPECT_GT(middle.x, 0.3f);
    EXPECT_LT(middle.y, 0.05f);
    EXPECT_LT(middle.z, 0.05f);
    ExpectNear(image.pixel(0, 0), kBlue);
    ExpectNear(image.pixel(kWidth - 1, kHeight - 1), kBlue);
}

TEST_P(OffscreenTest, FacesTowardsTheLightAreBrighterThanFacesAway) {
    // Light falling along +Z lights the face that looks back at the camera (-Z) fully and
    // leaves a face seen edge-on to it with ambient alone.
    frame.light.direction = {0, 0, 1};
    frame.light.intensity = 1;
    Add(*cube, red, Mat4(1));
    const float lit = Draw().pixel(kWidth / 2, kHeight / 2).x;
    // The cube is still in the frame and only the light turns. It now runs at right angles to the
    // front face's normal, (1, 0, 0) . (0, 0, -1) = 0, so no direct light is left.
    frame.light.direction = {1, 0, 0};
    const float unlit = Draw().pixel(kWidth / 2, kHeight / 2).x;
    EXPECT_GT(lit, 0.95f);
    // Compared with the setting rather than a fixed number, so a new default ambient does not
    // break the test.
    EXPECT_NEAR(unlit, renderer.settings.ambient.x, 0.02f);
}

TEST_P(OffscreenTest, WorldRightIsScreenRightAndUpIsUp) {
    Add(*cube, red, glm::translate(Mat4(1), Vec3(1.5f, 1.5f, 0)));
    const Image image = Draw();  // rows top first
    // The probes below are (72, 40), (24, 40) and (72, 96) in a 96 by 128 image. The cube lies
    // wholly above and right of the centre, so a picture mirrored in either axis fails the first
    // one.
    auto redAt = [&](int x, int y) { return image.pixel(x, y).x > 0.3f; };
    EXPECT_TRUE(redAt(kWidth * 3 / 4, kHeight / 4 + 8));   // upper right
    EXPECT_FALSE(redAt(kWidth / 4, kHeight / 4 + 8));      // upper left
    EXPECT_FALSE(redAt(kWidth * 3 / 4, kHeight * 3 / 4));  // lower right
}

// The device sends a program only the values that differ from what it last sent it: a colour
// changed between frames, the next material of the same program and a camera that moved must
// each still reach the pixels, and a value changed back must too.
TEST_P(OffscreenTest, ChangedMaterialAndCameraValuesReachTheProgramFrameAfterFrame) {
    const Color kGreen{0, 1, 0, 1};
    Material left{BuiltinShader::UnlitColor, colors::red}, right{BuiltinShader::UnlitColor, kGreen};
    Add(*cube, left, glm::translate(Mat4(1), Vec3(-1.5f, 0, 0)));
    Add(*cube, right, glm::translate(Mat4(1), Vec3(1.5f, 0, 0)));
    const struct {
        Color leftColor;
        float cameraX;
        int x;  // where a cube is looked at
        Color expected;
    } frames[] = {
        {colors::red, 0, kWidth / 4, colors::red},         {colors::red, 0, kWidth * 3 / 4, kGreen},
        {colors::white, -1.5f, kWidth / 2, colors::white}, {colors::red, 1.5f, kWidth / 2, kGreen},
        {colors::red, 0, kWidth / 4, colors::red},
    };
    for (const auto& f : frames) {
        left.setColor(f.leftColor);
        camera.position.x = f.cameraX;
        SCOPED_TRACE(testing::Message() << "camera at x " << f.cameraX << ", pixel " << f.x);
        ExpectNear(Draw().pixel(f.x, kHeight / 2), f.expected);
    }
}

TEST_P(OffscreenTest, BackFacesAreCulledSoTheInsideOfACubeIsInvisible) {
    // The camera stands at the cube's centre, where only back faces can be seen. Were they drawn,
    // the wall ahead would cover the middle pixel.
    camera.position = {0, 0, 0};
    Add(*cube, red, glm::scale(Mat4(1), Vec3(4)));
    ExpectNear(Draw().pixel(kWidth / 2, kHeight / 2), kBlue);
}

TEST_P(OffscreenTest, CullingMaskHidesOtherLayers) {
    Add(*cube, red, Mat4(1), 5);
    // Bit n of the mask admits layer n. The second draw, with bit 5 alone, shows that the cube can
    // be drawn, so the blue of the first one comes from the mask.
    camera.cullingMask = ~(1u << 5);
    ExpectNear(Draw().pixel(kWidth / 2, kHeight / 2), kBlue);
    camera.cullingMask = 1u << 5;
    EXPECT_GT(Draw().pixel(kWidth / 2, kHeight / 2).x, 0.3f);
}

TEST_P(OffscreenTest, CameraIntoRenderTextureThenFullScreenPassThroughMaterial) {
    auto rt = std::make_shared<RenderTexture>(32, 16);
    // With a target set, the camera clears the 32 by 16 texture. What Draw returns is the surface,
    // so it is ignored here and the texture is read by itself.
    camera.targetTexture = rt;
    camera.backgroundColor = {0.2f, 0.8f, 0.4f, 1};
    Draw();
    // The surface was not touched by a camera that draws into a texture.
    ExpectNear(surface->device().ReadPixels(rt.get()).pixel(31, 0), camera.backgroundColor);

    auto out = std::make_shared<RenderTexture>(8, 8);
    Material tint(BuiltinShader::UnlitTexture, Color(1, 0.5f, 0, 1));
    // The tint multiplies each channel: 0.2 * 1, 0.8 * 0.5 and 0.4 * 0 give (0.2, 0.4, 0). The
    // source is one flat colour, so scaling it to 8 by 8 cannot change the value.
    renderer.Blit(*rt, out.get(), &tint);
    ExpectNear(surface->device().ReadPixels(out.get()).pixel(4, 4), Color(0.2f, 0.4f, 0, 1));
}

TEST_P(OffscreenTest, ImageEffectRunsAfterTheCameraIntoItsTarget) {
    camera.backgroundColor = {0.8f, 0.6f, 0.4f, 1};
    // The frame has no items, so the effect sees the background alone: (0.8, 0.6, 0.4) times (0.5,
    // 1, 0) is (0.4, 0.6, 0).
    camera.imageEffect = std::make_shared<Material>(BuiltinShader::UnlitTexture, Color(0.5f, 1, 0, 1));
    ExpectNear(Draw().pixel(3, 3), Color(0.4f, 0.6f, 0, 1));
}

TEST_P(OffscreenTest, GlobalTextureColourVectorAndMatrixReachAShaderThatDoesNotDeclareThem) {
    auto rt = std::make_shared<RenderTexture>(4, 4);
    CameraView intoTexture;
    intoTexture.targetTexture = rt;
    intoTexture.backgroundColor = {0.6f, 0.4f, 1, 1};
    intoTexture.depth = -1;  // drawn before the camera that samples its texture
    PropertyValues globals;
    // Each value below lowers a channel of its own: _ColorTop halves green, _RenderTex_ST.x halves
    // blue and the matrix halves red. One that does not arrive shows in its channel.
    globals.SetTexture(Shader::PropertyToID("_RenderTex"), rt);
    globals.SetVector(Shader::PropertyToID("_ColorTop"), {1, 0.5f, 1, 1});
    globals.SetVector(Shader::PropertyToID("_RenderTex_ST"), {0.5f, 0, 0, 0});
    Mat4 cameraMatrix(1);
    cameraMatrix[1][1] = 0.5f;
    globals.SetMatrix(Shader::PropertyToID("_CameraMatrix"), cameraMatrix);
    // The frame holds a pointer, so the globals must outlive Render.
    frame.globals = &globals;
    // The built-in vertex source supplies v_uv. The property list is empty, so the uniforms can
    // get their values only by matching the names of the globals.
    auto shader =
        std::make_shared<Shader>("Test/Globals", Shader::Get(BuiltinShader::UnlitTexture)->vertexSource(),
                                 R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D _RenderTex;
uniform vec4 _ColorTop;
uniform vec4 _RenderTex_ST;
uniform mat4 _CameraMatrix;
void main() {
    o_color = texture(_RenderTex, v_uv) * _ColorTop * vec4(1.0, 1.0, _RenderTex_ST.x, 1.0) *
              vec4(_CameraMatrix[1][1], 1.0, 1.0, 1.0);
}
)",
                                 std::vector<ShaderProperty>{}, RenderState{});
    Material sampler(shader);
    auto quad = Mesh::Quad();
    Add(*quad, sampler, glm::scale(Mat4(1), Vec3(20)));
    // The camera that fills the texture is listed last, so the texture is ready in time only if
    // the renderer goes by depth.
    frame.cameras = {camera, intoTexture};
    renderer.Render(frame);
    // (0.6, 0.4, 1) times _ColorTop is (0.6, 0.2, 1); halving blue and red then gives (0.3, 0.2,
    // 0.5).
    ExpectNear(surface->device().ReadPixels(nullptr).pixel(kWidth / 2, kHeight / 2),
               Color(0.3f, 0.2f, 0.5f, 1));
}

TEST_P(OffscreenTest, OverlayIsInPixelsFromTheBottomLeftAndScreenshotsStoreTheTopRowFirst) {
    ScreenBatch overlay;
    overlay.AddQuad(Rect{0, 0, 10, 10}, colors::red);
    // The clip starts at (86, 118), the top-right corner in overlay coordinates. It cuts the
    // full-size green quad down to 10 by 10, so the centre stays blue.
    overlay.PushClip(Rect{kWidth - 10.0f, kHeight - 10.0f, 10, 10});
    overlay.AddQuad(Rect{0, 0, kWidth, kHeight}, Color(0, 1, 0, 1));  // clipped to the top-right corner
    overlay.PopClip();
    frame.overlay = &overlay;
    // A folder of its own: the GL and GLES runs of this test go on in parallel processes.
    const game::TempDir temp;
    const std::string path = (temp.path() / "overlay_shot.png").string();
    // The next rendered frame serves the request, so it has to come before Draw.
    renderer.RequestScreenshot(path);
    Draw();
    const Image shot = Image::LoadPng(path);
    ASSERT_EQ(shot.width, kWidth);
    // Overlay y counts up and image rows count down: row 125 is the third from the bottom, inside
    // the red quad.
    ExpectNear(shot.pixel(2, kHeight - 3), colors::red);
    ExpectNear(shot.pixel(kWidth - 3, 2), Color(0, 1, 0, 1));
    ExpectNear(shot.pixel(kWidth / 2, kHeight / 2), kBlue);
}

// --screenshot and --record may ask for the same frame; a full disk is named as the cause.
TEST_P(OffscreenTest, EveryScreenshotOfAFrameIsWrittenAndOneThatFailsIsToldWhy) {
    const game::TempDir temp;
    const std::filesystem::path& dir = temp.path();
    const std::filesystem::path full = dir / "full.png";
    std::filesystem::create_symlink("/dev/full", full);
    std::vector<std::string> told;
    auto tell = [&](const std::string& why) { told.push_back(why); };
    renderer.RequestScreenshot((dir / "a.png").string(), tell);
    renderer.RequestScreenshot(full.string(), tell);
    renderer.RequestScreenshot((dir / "b.png").string(), tell);
    Draw();
    for (const char* name : {"a.png", "b.png"})
        EXPECT_EQ(Image::LoadPng((dir / name).string()).width, kWidth);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(full.string()), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("No space left on device"), std::string::npos) << told[0];
    Draw();  // taken once: nothing is asked of the next frame
    EXPECT_EQ(told.size(), 1u);
}

// Every built-in program compiles, links and puts its geometry where it belongs: a line, a
// particle, world text and a shadow in the middle of the view.
TEST_P(OffscreenTest, EachKindOfGeometryDrawsItsShaderInTheMiddle) {
    struct Case {
        const char* name;
        // Fills frame.items just before its case is drawn. The lambdas refer to this test's locals
        // and so must not outlive it.
        std::function<void()> add;
    };
    auto particleQuad = Mesh::Quad();
    Material particle(BuiltinShader::Particle, colors::red);
    Mesh line, text;
    const std::vector<Vec3> points{{-3, 0, 0}, {3, 0, 0}};
    LineStyle style;
    style.startWidth = style.endWidth = 0.5f;
    BuildLineMesh(line, points, style);
    Material lineMaterial(BuiltinShader::Line, colors::red);
    BuildTextMesh(text, *Font::Default(), "HOP", 3, TextAnchor::MiddleCenter, TextAlignment::Center,
                  colors::white);
    Material textMaterial(BuiltinShader::Text, colors::red);
    textMaterial.setMainTexture(Font::Default()->atlas());
    Material unlit(BuiltinShader::UnlitColor, colors::red);
    // No texture is set on this one; its tint alone must come out red.
    Material textured(BuiltinShader::UnlitTexture, colors::red);
    ParticleSettings one;
    // Without speed or radius the particle is born at the origin and stays there, in the middle of
    // the view.
    one.startSpeed = 0;
    one.shapeRadius = 0;
    one.startSize = 2;
    ParticleEmitter emitter(one, 1);

    const Case cases[] = {
        {"unlit", [&] { Add(*cube, unlit, Mat4(1)); }},
        {"texture", [&] { Add(*cube, textured, Mat4(1)); }},
        {"line", [&] { Add(line, lineMaterial, Mat4(1)); }},
        {"text", [&] { Add(text, textMaterial, Mat4(1)); }},
        {"particle",
         [&] {
             emitter.Emit(1, Mat4(1));
             emitter.AppendDraws(frame.items, *particleQuad, particle, Mat4(1), 0);
         }},
    };
    for (const Case& c : cases) {
        // Items pile up from draw to draw; without this, a case could pass on the pixels of the
        // one before it.
        frame.items.clear();
        c.add();
        const Image image = Draw();
        // Counts over columns 32 to 63 and rows 42 to 84, 1376 pixels. Just over 40 are enough,
        // since a line or a word covers only part of that area. The blue background fails both
        // halves of the colour check.
        int reddish = 0;
        for (int y = kHeight / 3; y < kHeight * 2 / 3; ++y)
            for (int x = kWidth / 3; x < kWidth * 2 / 3; ++x) {
                const Color p = image.pixel(x, y);
                reddish += p.x > 0.5f && p.z < 0.5f;
            }
        EXPECT_GT(reddish, 40) << c.name;
    }
}

TEST_P(OffscreenTest, BlobShadowDarkensTheGroundUnderACaster) {
    // From here a pitch of 45 degrees aims at the origin. Where that line of sight reaches the
    // cube's underside, y = 1.5, it is at z = -1.5, clear of the cube, which ends at z = -0.5.
    camera.position = {0, 6, -6};
    camera.rotation = Euler(45, 0, 0);
    auto plane = Mesh::Plane();
    Material ground(BuiltinShader::UnlitColor, colors::white);
    Add(*plane, ground, Mat4(1));
    Add(*cube, red, glm::translate(Mat4(1), Vec3(0, 2, 0)));  // floating: the shadow is not hidden under it
    // The last item is the cube; the ground itself casts nothing.
    frame.items.back().castShadow = true;
    // Straight down from the cube onto the ground, as the camera sees it.
    const Vec3 s = camera.WorldToScreenPoint({0, 0, 0}, {kWidth, kHeight});
    // Screen points count y from the bottom and image rows from the top, hence 127 - y.
    const int x = static_cast<int>(s.x), y = kHeight - 1 - static_cast<int>(s.y);
    // The same pixel is read without and with shadows. The ground is white and unlit, so only the
    // shadow can darken it; the limits ask for a visible shadow that is not black.
    renderer.settings.shadows.enabled = false;
    const float bare = Draw().pixel(x, y).y;
    renderer.settings.shadows.enabled = true;
    const float shaded = Draw().pixel(x, y).y;
    EXPECT_NEAR(bare, 1, 0.02f);
    EXPECT_LT(shaded, 0.85f);
    EXPECT_GT(shaded, 0.4f);
}

// A checker of red and blue texels drawn a few pixels across: its mipmaps give the mean, purple;
// without them a pixel shows one texel.
TEST_P(OffscreenTest, AMipmappedTextureDrawnSmallShowsTheMeanOfItsTexels) {
    Image checker(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) checker.setPixel(x, y, (x + y) % 2 ? colors::red : kBlue);
    auto quad = Mesh::Quad();
    // On the fixture's blue, a quad that was never drawn would pass the base-level check, since |0
    // - 1| is above 0.9. On black it fails.
    camera.backgroundColor = colors::black;
    for (const bool mipmaps : {true, false}) {
        SCOPED_TRACE(mipmaps ? "mipmaps" : "base level only");
        Material material(BuiltinShader::UnlitTexture);
        auto texture = std::make_shared<Texture2D>(checker, mipmaps);
        texture->filter = FilterMode::Point;  // no blending within a level
        material.setMainTexture(texture);
        // The item from the previous pass points at a material that no longer exists, so it must
        // go before the next Draw.
        frame.items.clear();
        Add(*quad, material, glm::scale(Mat4(1), Vec3(0.25f)));
        const Color middle = Draw().pixel(kWidth / 2, kHeight / 2);
        if (mipmaps) {
            ExpectNear(middle, Color(0.5f, 0, 0.5f, 1));
        } else {
            // Either texel will do: red gives |1 - 0| and blue |0 - 1|, while the purple mean
            // would give about 0.
            EXPECT_GT(std::abs(middle.x - middle.z), 0.9f) << middle.x << " " << middle.z;
        }
    }
}

TEST_P(OffscreenTest, AShaderThatBringsItsOwnVersionLineIsRefusedByName) {
    // Built outside the try block: the refusal has to come from Render, where the shader is first
    // used, and its message must name the shader.
    auto shader = std::make_shared<Shader>("Test/Versioned", "#version 330 core\nvoid main() {}\n",
                                           "void main() {}\n", std::vector<ShaderProperty>{}, RenderState{});
    Material material(shader);
    auto quad = Mesh::Quad();
    Add(*quad, material, Mat4(1));
    frame.cameras = {camera};
    try {
        renderer.Render(frame);
        FAIL() << "a #version line was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Test/Versioned"), std::string::npos) << e.what();
    }
}

// A browser can take the context away: the device then lets go of its GPU objects unspoken, and
// a device on a new context makes every copy again from the resources' own data. Each kind is in
// the picture: programs, meshes and their instances, a mipmapped texture, a render target that a
// camera draws into and a material samples, the overlay.
TEST_P(OffscreenTest, ADeviceOnANewContextDrawsWhatTheLostOneDrewFromTheSameResources) {
    Image checker(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            checker.setPixel(x, y, (x / 4 + y / 4) % 2 ? colors::red : Color(1, 1, 0, 1));
    auto texture = std::make_shared<Texture2D>(checker, true);
    auto rt = std::make_shared<RenderTexture>(16, 16);
    CameraView intoTexture = camera;
    intoTexture.targetTexture = rt;
    intoTexture.depth = -1;
    intoTexture.backgroundColor = Color(0, 1, 0, 1);
    auto quad = Mesh::Quad();
    Material pictured(BuiltinShader::UnlitTexture), sampled(BuiltinShader::UnlitTexture);
    pictured.setMainTexture(texture);
    sampled.setMainTexture(rt);
    Add(*cube, red, glm::translate(Mat4(1), Vec3(-1, 1, 0)) * glm::mat4_cast(Euler(20, 30, 0)));
    Add(*cube, red, glm::translate(Mat4(1), Vec3(1, 1, 0)));
    Add(*quad, pictured, glm::translate(Mat4(1), Vec3(-1, -1, 0)));
    Add(*quad, sampled, glm::translate(Mat4(1), Vec3(1, -1, 0)));
    // A painted picture is let go once uploaded, and painted again for the new context.
    auto painted = std::make_shared<Texture2D>(
        16, 16, [&] { return checker; }, true);
    ScreenBatch overlay;
    overlay.AddQuad(Rect{4, 4, 24, 24}, colors::white, texture);
    overlay.AddQuad(Rect{kWidth - 28, 4, 24, 24}, colors::white, painted);
    frame.overlay = &overlay;
    frame.cameras = {intoTexture, camera};
    auto draw = [&](SceneRenderer& on) {
        on.Render(frame);
        return on.surface().device().ReadPixels(nullptr);
    };
    const Image before = draw(renderer);
    ExpectNear(before.pixel(70, 86), Color(0, 1, 0, 1));  // the render target, sampled
    EXPECT_FALSE(painted->painted());
    EXPECT_EQ(before.pixel(kWidth - 27, kHeight - 5), before.pixel(5, kHeight - 5));

    surface->MakeCurrent();
    surface->device().Abandon();
    const std::unique_ptr<RenderSurface> next = CreateOffscreenSurface(kWidth, kHeight, GetParam());
    SceneRenderer again(*next);
    const Image after = draw(again);
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differ += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_EQ(differ, 0) << "pixels differ on the new context";
}

// The suffix becomes part of the test's name and must be unique. A third profile needs a branch of
// its own here, or it too would be called Es30.
INSTANTIATE_TEST_SUITE_P(Profiles, OffscreenTest, ::testing::Values(GlProfile::Core33, GlProfile::Es30),
                         [](const auto& info) {
                             return info.param == GlProfile::Core33 ? "Core33" : "Es30";
                         });

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What gets drawn is decided above the backend, so the null backend's counts show it.
class Batching : public ::testing::Test {
  protected:
    // Lays the cubes out 20 to a row, 10 rows to a sheet, each further 200 one unit deeper. Cube 0
    // is at (-10, 0, z), cube 199 at (9, 9, z) and cube 200 at (-10, 0, z + 1). Repeated calls add
    // to the frame, and `m` must outlive the draws.
    void AddCubes(int n, const Material& m, bool shadow = false, uint32_t layer = 0, float z = 10) {
        for (int i = 0; i < n; ++i) {
            DrawItem item;
            item.mesh = cube.get();
            item.material = &m;
            item.model = glm::translate(Mat4(1), Vec3((i % 20) - 10.0f, (i / 20) % 10, z + i / 200));
            item.castShadow = shadow;
            item.layer = layer;
            frame.items.push_back(item);
        }
    }
    // Returns a reference, not a copy, so take what is needed from one frame before drawing the
    // next.
    const FrameStats& Draw() {
        frame.cameras = {camera};
        renderer.Render(frame);
        return renderer.stats();
    }
    static CameraView FarBack() {
        CameraView c;
        c.position = {0, 0, -60};  // the whole grid of cubes is in view
        return c;
    }
    std::unique_ptr<RenderSurface> surface = CreateNullSurface(540, 960);
    SceneRenderer renderer{*surface};
    CameraView camera = FarBack();
    RenderFrame frame;
    std::shared_ptr<Mesh> cube = Mesh::Cube();
    Material a{BuiltinShader::Lit, colors::red}, b{BuiltinShader::Lit, colors::white};
};

TEST_F(Batching, AThousandBodiesSharingMeshAndMaterialAreOneDraw) {
    AddCubes(1000, a);
    const FrameStats& s = Draw();
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(s.instances, 1000);
    // 12 triangles for each of 1000 cubes: instances are counted in full although there is one
    // call.
    EXPECT_EQ(s.triangles, 12000);
}

// Past its far distance a renderer draws its far mesh, and those still batch together; the same
// scene from nearer draws the full meshes.
TEST_F(Batching, FarThingsDrawTheirFarMesh) {
    const auto quad = Mesh::Quad();  // 2 triangles where the cube has 12
    AddCubes(40, a);                 // z from 10: 70 units from the camera
    for (DrawItem& item : frame.items) {
        item.farMesh = quad.get();
        item.farDistance = 65;
    }
    EXPECT_EQ(Draw().triangles, 40 * 2);
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    // Sideways offsets do not blur the two cases: the outermost cube, 10 across and 1 up, is about
    // 60.8 units away, still under 65.
    camera.position.z = -50;  // 60 units away
    EXPECT_EQ(Draw().triangles, 40 * 12);
}

TEST_F(Batching, EachMaterialIsItsOwnDrawAndShadowsAddOneMore) {
    // The grid reaches up to y = 9, so a fade height of 100 keeps all its shadows.
    renderer.settings.shadows.fadeHeight = 100;  // every cube of the grid keeps its shadow
    AddCubes(300, a, true);
    AddCubes(300, b, true);
    const FrameStats& s = Draw();
    // One draw for each of the two materials and one for the shadows, which batch together
    // whatever material casts them.
    EXPECT_EQ(s.drawCalls, 3);
    EXPECT_EQ(s.instances, 1200);  // 600 cubes and a shadow each
}

TEST_F(Batching, OtherLayersAndThingsOutsideTheViewAreNotDrawn) {
    AddCubes(10, a, false, 0);
    AddCubes(10, a, false, 3);
    // The camera is at z = -60 and looks along +Z, so z = -80 lies 20 units behind it.
    AddCubes(10, a, false, 0, -80);  // behind the camera
    camera.cullingMask = 1u << 0;
    EXPECT_EQ(Draw().instances, 10);
}

TEST_F(Batching, ShadowsFadeWithHeightAndNeedGroundBelow) {
    AddCubes(1, a, true);
    frame.items[0].model = glm::translate(Mat4(1), Vec3(0, 0.5f, 10));  // resting on y = 0
    frame.items.push_back(frame.items[0]);
    frame.items[1].model = glm::translate(Mat4(1), Vec3(2, 20, 10));  // far above: faded out
    // Two cubes and the shadow of the lower one; the upper cube is still drawn.
    EXPECT_EQ(Draw().instances, 3);
    // An empty result means no ground at that point, so the last shadow goes too.
    renderer.settings.shadows.groundHeight = [](const Vec3&) { return std::nullopt; };
    EXPECT_EQ(Draw().instances, 2);
}

TEST_F(Batching, CamerasDrawInDepthOrderAndSkipAnEmptyViewport) {
    CameraView first = FarBack(), second = FarBack(), hidden = FarBack();
    first.depth = -1;
    second.depth = 5;
    // A width of 0 leaves nothing to draw into, so this camera must not count as a pass.
    hidden.viewport = {0, 0, 0, 1};
    AddCubes(2, a);
    frame.cameras = {second, hidden, first};
    renderer.Render(frame);
    // Each of the other two cameras draws both cubes in one batch: two passes with one draw each.
    EXPECT_EQ(renderer.stats().passes, 2);
    EXPECT_EQ(renderer.stats().drawCalls, 2);
}

TEST_F(Batching, ScreenshotOnTheNullBackendIsReportedNotWritten) {
    const game::TempDir temp;
    const std::string path = (temp.path() / "null_shot.png").string();
    std::string told;
    // The null backend has no picture to save, so the request must end in the callback, with the
    // path in its message, and leave no file.
    renderer.RequestScreenshot(path, [&](const std::string& why) { told = why; });
    Draw();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(told.find("null_shot.png"), std::string::npos) << told;
}

}  // namespace
}  // namespace engine
