#pragma once
// Ties a window to the running Engine: its pointer events become touches (the mouse is finger 0),
// its drawable size is the Screen's, and Escape or closing it asks the Engine to quit.

#include <memory>

#include "engine/platform/sdl_touch.h"

namespace engine {

class Engine;
class Window;

class DesktopPlatform {
public:
    DesktopPlatform(Engine& engine, std::shared_ptr<Window> window);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Takes the pending events; false once the player asked to quit.
    bool PollEvents();

private:
    void SyncSizes();

    Engine& engine_;
    std::shared_ptr<Window> window_;
    SdlTouchTranslator touches_;
    int listener_ = 0;
    bool quit_ = false;
};

}  // namespace engine
