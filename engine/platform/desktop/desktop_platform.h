#pragma once
// Ties a window to the running Engine: its pointer events become touches (the mouse is finger 0),
// function keys and Escape (as Back) go to the Keyboard, typing goes to the focused input field,
// its drawable size is the Screen's, closing it asks the Engine to quit, and while it is hidden or
// minimised the game is paused: no frames run and nothing is heard.

#include <memory>

namespace engine {

class Engine;
class SdlTouchTranslator;
class Window;

class DesktopPlatform {
  public:
    DesktopPlatform(Engine& engine, std::shared_ptr<Window> window);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Takes the pending events; false once the player asked to quit.
    bool PollEvents();
    // While the window is hidden or minimised: the loop runs no frames.
    bool paused() const { return paused_; }
    // Sleeps until the window has an event or `milliseconds` pass (a paused loop's wait).
    void WaitForEvents(int milliseconds) const;

  private:
    void SyncSizes();

    Engine& engine_;
    std::shared_ptr<Window> window_;
    std::unique_ptr<SdlTouchTranslator> touches_;  // keeps SDL out of this header
    int listener_ = 0;
    bool quit_ = false;
    bool paused_ = false;
};

}  // namespace engine
