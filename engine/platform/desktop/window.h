#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (vsync, 4x multisampling where the
// driver has it), portrait 540 x 960 unless told otherwise, resizable. It is the surface the
// renderer draws into. Events are pumped here and handed to listeners (touch input, the app's
// quit handling); the window itself only watches for being closed.
//
// Only a real display counts: SDL's offscreen and dummy drivers, which it would take when no
// display server answers, are not tried unless SDL_VIDEODRIVER names them. SDL's own SIGINT and
// SIGTERM handlers are left out, so the app's handlers see those signals.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_surface.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title;  // the application's name, shown by the desktop
    int width = 540, height = 960;  // in screen points; the drawable may be larger on high-DPI screens
    bool resizable = true;
    bool vsync = true;
    int msaaSamples = 4;  // 0 for none; falls back to none when the driver refuses
};

class Window final : public RenderSurface {
  public:
    // Throws std::runtime_error with SDL's reason when there is no display or no GL 3.3 context.
    static std::shared_ptr<Window> Open(const WindowOptions& options = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 size() const override;  // drawable pixels
    glm::ivec2 windowSize() const;     // screen points
    RenderDevice& device() override { return *device_; }
    void MakeCurrent() override;
    void Present() override;
    void SetSize(int width, int height);
    int msaaSamples() const { return samples_; }
    // Whether presenting waits for the display's refresh; without it the app paces the frames.
    bool vsync() const { return vsync_; }
    // The display's refresh rate in Hz, 0 when it does not say.
    int refreshRate() const;

    using EventListener = std::function<void(const SDL_Event&)>;
    // Listeners see every event in arrival order. Returns an id for RemoveEventListener.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);
    // Takes every pending event; false once the window was asked to close.
    bool PollEvents();
    bool closeRequested() const { return closeRequested_; }

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    int samples_ = 0;
    bool vsync_ = false;
    std::unique_ptr<RenderDevice> device_;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListener_ = 1;
    bool closeRequested_ = false;
};

}  // namespace engine
