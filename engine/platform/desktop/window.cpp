#include "engine/platform/desktop/window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/desktop/x_display_probe.h"
#include "engine/render/desktop/gl_driver.h"
#include "engine/render/desktop/gl_program_binaries.h"
#include "engine/render/gl_device.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

void RequestContext(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// Long enough for a loaded machine's server, short enough that a player waits for no hang.
constexpr std::chrono::seconds kDisplayAnswer{3};

// The display drivers for SDL to try in turn: the environment's choice, else the servers it
// points at. An X server that does not answer is left out; with nothing left there is no display.
std::string DisplayDrivers() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const std::string drivers = chosen ? chosen : std::getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11";
    const char* x = std::getenv("DISPLAY");
    if (!x || !*x || ("," + drivers + ",").find(",x11,") == std::string::npos) return drivers;
    const std::optional<std::string> silent = XDisplayUnanswered(x, kDisplayAnswer);
    if (!silent) return drivers;
    std::string others;
    for (size_t start = 0; start <= drivers.size();) {
        const size_t comma = std::min(drivers.find(',', start), drivers.size());
        const std::string driver = drivers.substr(start, comma - start);
        if (driver != "x11" && !driver.empty()) others += (others.empty() ? "" : ",") + driver;
        start = comma + 1;
    }
    if (others.empty()) throw std::runtime_error(fmt::format("no display for a window: {}", *silent));
    Log::Debug("window: {}; trying {}", *silent, others);
    return others;
}

// The player's programs are kept in the user's cache folder; with no home folder, nowhere.
std::unique_ptr<GlProgramStore> UserProgramStore() {
    try {
        return CreateProgramBinaryStore(ProgramCache(ProgramCache::DefaultFolder()));
    } catch (const std::runtime_error& e) {
        Log::Debug("program cache: {}", e.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<Window> Window::Open(const WindowOptions& options) {
    if (options.width < 1 || options.height < 1)
        throw std::invalid_argument(fmt::format("window: bad size {}x{}", options.width, options.height));
    PinGlDrivers();
    // Touch input maps the real mouse to finger 0 itself; synthetic events would double presses.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Before SDL connects: its X client would wait for ever on a server that does not answer.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, DisplayDrivers().c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("no display for a window");
    // For a controller's rumble; a machine without controllers plays on as before.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    std::shared_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Multisampling is a wish: drivers without it refuse the window or the context, so try again plain.
    for (int samples : {options.msaaSamples, 0}) {
        RequestContext(samples);
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->samples_ = samples;
            break;
        }
        if (w->window_) SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
        if (samples == 0) break;
    }
    if (!w->context_) Fail("no OpenGL 3.3 core context for the window");
    w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (options.vsync && !w->vsync_) Log::Debug("window: no vsync ({})", SDL_GetError());
    SDL_Window* sdl = w->window_;
    w->device_ = CreateGlDevice(
        [sdl] {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(sdl, &width, &height);
            return GlSurfaceInfo{0, width, height};
        },
        UserProgramStore());
    return w;
}

Window::~Window() {
    if (context_) {
        MakeCurrent();
        device_.reset();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::size() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

glm::ivec2 Window::windowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

void Window::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

void Window::SetSize(int width, int height) {
    if (width < 1 || height < 1)
        throw std::invalid_argument(fmt::format("window: bad size {}x{}", width, height));
    SDL_SetWindowSize(window_, width, height);
}

int Window::AddEventListener(EventListener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Window::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

bool Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            closeRequested_ = true;
        // A listener may remove itself (or others) while it runs: walk a copy.
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners) listener(e);
    }
    return !closeRequested_;
}

}  // namespace engine
