#pragma once
// Key presses, once per frame. A source (the window's key events, a test through Post) posts
// presses as they happen; at the start of each frame (the Input phase) the keyboard takes them as
// that frame's presses, so pressed(key) is true in exactly one frame per press, whatever part of
// the frame asks. Held keys and the system's key repeat do not press again.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

// The function keys, where tools and debug screens live, away from the game's own input; and Back:
// Escape on a desktop, Escape or the back gesture in a browser.
enum class Key { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Back };
inline constexpr size_t kKeyCount = 13;

// "F1" to "F12" and "Escape" for Back, and back (nothing for another text).
std::string KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

class Keyboard final : public Service {
  public:
    // Hooks itself into the current Engine's Input phase.
    Keyboard();

    // Taken as a press at the next Input phase: a source's key, or a test's or a script's.
    void Post(Key key);
    // Makes this step's presses from those posted since the last one (the Input phase of every
    // step calls it, with the frame's number).
    void Update(long frame);
    // Whether `key` went down since the previous frame.
    bool pressed(Key key) const { return pressed_[Index(key)]; }
    // Pressed in any step of the current frame: what a recording of the frame keeps.
    bool pressedInFrame(Key key) const { return framePressed_[Index(key)]; }

  private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    std::array<bool, kKeyCount> posted_{};
    std::array<bool, kKeyCount> pressed_{};
    std::array<bool, kKeyCount> framePressed_{};
    long frame_ = 0;
};

}  // namespace engine
