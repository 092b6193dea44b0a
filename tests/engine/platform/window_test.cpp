// Tests: engine/platform/desktop/window.cpp, engine/render/desktop/gl_driver.cpp
#include "engine/platform/desktop/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/scene_renderer.h"

namespace engine {
namespace {

// SDL's offscreen video driver gives a real window object and GL context with no display, so the
// window's own code runs here; under a desktop or Xvfb the same code opens a visible window.
// Without multisampling: Mesa loses a multisampled window's buffers (a megabyte) when SDL's
// offscreen driver closes it, which the sanitizer build would report.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
};

TEST_F(WindowTest, OpensAtItsSizeDrawsAndReadsBackItsFramebuffer) {
    WindowOptions options;
    options.width = 54;
    options.height = 96;
    options.msaaSamples = 0;
    auto window = Window::Open(options);
    EXPECT_EQ(window->size(), glm::ivec2(54, 96));
    EXPECT_EQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), std::string("0"));
    EXPECT_EQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), std::string("0"));
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER)) << "a controller could never rumble";

    SceneRenderer renderer(*window);
    RenderFrame frame;
    CameraView camera;
    camera.position = {0, 0, -4};
    camera.backgroundColor = {0, 0, 1, 1};
    frame.cameras = {camera};
    auto cube = Mesh::Cube();
    Material red(BuiltinShader::UnlitColor, colors::red);
    frame.items.push_back({cube.get(), &red, Mat4(1)});
    renderer.Render(frame);
    const Image image = window->device().ReadPixels(nullptr);
    window->Present();
    EXPECT_EQ(image.pixel(27, 48), colors::red);
    EXPECT_EQ(image.pixel(0, 0), Color(0, 0, 1, 1));
}

TEST_F(WindowTest, EventsReachListenersAndQuitClosesIt) {
    auto window = Window::Open({"events", 32, 32, true, true, 0});
    int seen = 0, removed = 0;
    window->AddEventListener([&](const SDL_Event& e) { seen += e.type == SDL_USEREVENT; });
    const int id = window->AddEventListener([&](const SDL_Event&) { ++removed; });
    window->RemoveEventListener(id);
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    EXPECT_TRUE(window->PollEvents());
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(removed, 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PollEvents());
    EXPECT_TRUE(window->closeRequested());
    window.reset();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO)) << "closing leaves SDL as it was";
}

}  // namespace
}  // namespace engine
