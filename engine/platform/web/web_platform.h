#pragma once
// Ties the page to the running Engine, the browser's DesktopPlatform: touches and the mouse
// become fingers, function keys go to the Keyboard and typing to the focused input field, the
// canvas's size, the CSS safe-area insets and the device's orientation go to the Screen, and a
// hidden page pauses the game: held fingers are cancelled, the sound is suspended and the hidden
// time is not played.
// Escape and the back gesture go to the Keyboard as Back, as Escape does on a desktop.

#include <memory>

namespace engine {

class Engine;
class PagePointerTranslator;
class WebCanvas;

class WebPlatform {
  public:
    WebPlatform(Engine& engine, WebCanvas& canvas);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Once per animation frame, before the engine's frame: applies size and safe-area changes and
    // takes a back gesture as Back.
    void PollEvents();
    // While the page is hidden; the first frame after it shows again starts the clock afresh.
    bool paused() const { return paused_; }
    // True once after the page was shown again (the frame time since the last frame is not real).
    bool TakeResumed();

  private:
    struct Callbacks;
    void SyncScreen();

    Engine& engine_;
    WebCanvas& canvas_;
    std::unique_ptr<PagePointerTranslator> pointers_;
    bool paused_ = false;
    bool resumed_ = false;
    bool resized_ = true;
};

}  // namespace engine
