// Tests: content/look/scene_look.cpp, content/look/palette_shaders.cpp, game/level/color_manager.cpp, game/camera/camera_lens.cpp, engine/render/desktop/gl_offscreen.cpp
// The game scene drawn offscreen: the palette's sky fills the top of the picture, the course its
// middle, and a new palette recolours the scene already built.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "game/camera/camera_lens.h"
#include "game/camera/main_camera.h"
#include "game/level/color_manager.h"
#include "support/game_scene.h"

namespace {

using engine::Color;
using engine::Vec3;

// Distance from the colour to the sky's gradient, the segment from its bottom to its top colour.
float SkyDistance(const Color& c, const game::ColorPalette& p) {
    const Vec3 a(p.skBottom), b(p.skTop), x(c);
    const float t = std::clamp(glm::dot(x - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f), 0.0f, 1.0f);
    return glm::length(x - (a + (b - a) * t));
}

// Share of the pixels in rows [top, bottom) of the picture that are sky.
float SkyShare(const engine::Image& image, float top, float bottom, const game::ColorPalette& p) {
    int sky = 0, all = 0;
    for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); ++y)
        for (int x = 0; x < image.width; ++x, ++all) sky += SkyDistance(image.pixel(x, y), p) < 0.05f;
    return static_cast<float>(sky) / std::max(all, 1);
}

// Share of the pixels in rows [top, bottom) that differ between the two pictures.
float ChangedShare(const engine::Image& a, const engine::Image& b, float top, float bottom) {
    int changed = 0, all = 0;
    for (int y = static_cast<int>(top * a.height); y < static_cast<int>(bottom * a.height); ++y)
        for (int x = 0; x < a.width; ++x, ++all)
            changed += glm::length(Vec3(a.pixel(x, y)) - Vec3(b.pixel(x, y))) > 0.1f;
    return static_cast<float>(changed) / std::max(all, 1);
}

engine::Image Draw(engine::Engine& engine, engine::RenderSurface& surface, float dt = 1.0f / 60.0f) {
    engine.RunFrame(dt);
    return surface.device().ReadPixels(nullptr);
}

class LookRenderTest : public game::testing::GameSceneTest {};

TEST_F(LookRenderTest, SkyOnTopCourseInTheMiddleAndPalettesRecolourTheBuiltScene) {
    // The test machines have Mesa's surfaceless EGL: without it this fails, as it should.
    std::shared_ptr<engine::RenderSurface> surface = engine::CreateOffscreenSurface(108, 192);
    // The bot presses play; the session draws nothing until the game camera is behind the runner.
    content::Bot bot;
    ASSERT_TRUE(
        RunUntil([] { return game::MainCamera::Instance() && game::MainCamera::Instance()->IsGameCamera(); },
                 &bot, 60 * 20));
    engine::Engine::current().service<engine::Renderer>().SetSurface(surface);

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto* lens = camera->gameObject().GetComponent<game::CameraLens>();
    ASSERT_NE(lens, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, lens->fieldOfView);

    // The palette shown, then the same with a sky and a floor of colours nothing else has.
    game::ColorManager* colors = game::ColorManager::Instance();
    ASSERT_NE(colors, nullptr);
    ASSERT_NE(colors->currentPalette, nullptr);
    auto marked = std::make_shared<game::ColorPalette>(*colors->currentPalette);
    marked->skTop = {1, 0, 1, 1};
    marked->skBottom = {1, 1, 0, 1};
    marked->floorLight = {0, 0, 1, 1};
    marked->floorDark = {0, 0, 0.5f, 1};
    const engine::Image plain = Draw(*engine, *surface);
    colors->ChangeColors(marked);
    const engine::Image dyed = Draw(*engine, *surface);

    EXPECT_GT(SkyShare(dyed, 0, 0.06f, *marked), 0.3f);      // the sky shows at the top...
    EXPECT_LT(SkyShare(dyed, 0.35f, 0.8f, *marked), 0.01f);  // and the course covers the middle
    EXPECT_LT(SkyShare(plain, 0, 0.06f, *marked), 0.01f);
    EXPECT_GT(ChangedShare(plain, dyed, 0.4f, 0.8f), 0.3f);  // the floor took the new colours
}

// The browser draws through GLES 3.0 (WebGL 2) from the same shader texts: every shader a level
// shows compiles there, and the picture is the desktop's.
TEST_F(LookRenderTest, TheGameSceneUnderGles3IsTheDesktopPicture) {
    content::Bot bot;
    ASSERT_TRUE(
        RunUntil([] { return game::MainCamera::Instance() && game::MainCamera::Instance()->IsGameCamera(); },
                 &bot, 60 * 20));
    for (int i = 0; i < 120; ++i) {  // well into the course
        bot.Step();
        engine->RunFrame(kDt);
    }
    const auto picture = [&](engine::GlProfile profile) {
        std::shared_ptr<engine::RenderSurface> surface = engine::CreateOffscreenSurface(108, 192, profile);
        engine::Engine::current().service<engine::Renderer>().SetSurface(surface);
        return Draw(*engine, *surface, 0.0f);  // nothing moves between the two pictures
    };
    const engine::Image desktop = picture(engine::GlProfile::Core33);
    const engine::Image es = picture(engine::GlProfile::Es30);
    const game::ColorPalette& palette = *game::ColorManager::Instance()->currentPalette;
    EXPECT_GT(SkyShare(es, 0, 0.06f, palette), 0.3f);
    EXPECT_LT(SkyShare(es, 0.35f, 0.8f, palette), 0.5f);  // the course, not only sky
    EXPECT_LT(ChangedShare(desktop, es, 0, 1), 0.005f);
}
}  // namespace
