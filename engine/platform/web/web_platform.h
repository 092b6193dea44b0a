#pragma once
// Ties the page to the running Engine, the browser's DesktopPlatform: touches and the mouse
// become fingers, function keys go to the Keyboard and typing to the focused input field, the
// canvas's size, the CSS safe-area insets and the device's orientation go to the Screen, and a
// hidden page pauses the game: held fingers are cancelled, the sound is suspended and the hidden
// time is not played. A lost WebGL context pauses it the same way until the browser gives the
// context back, or, if it has not within 5 s of the page being seen, until a new canvas with a
// context of its own took the old one's place.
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
    // Once per animation frame, paused or not: a context lost too long is given a new canvas.
    void WatchContext();
    // While the page is hidden or the canvas has no context; the first frame after starts the
    // clock afresh.
    bool paused() const { return paused_; }
    bool contextLost() const;
    // True once after a pause (the frame time since the last frame is not real).
    bool TakeResumed();

    static constexpr double kContextWaitMs = 5000;

  private:
    struct Callbacks;
    void ListenToCanvas();
    void LoseContext();
    void UpdatePause(const char* why);
    void SyncScreen();

    Engine& engine_;
    WebCanvas& canvas_;
    std::unique_ptr<PagePointerTranslator> pointers_;
    bool hidden_ = false;
    double lostSince_ = 0;  // ms (emscripten_get_now)
    bool paused_ = false;
    bool resumed_ = false;
    bool resized_ = true;
};

}  // namespace engine
