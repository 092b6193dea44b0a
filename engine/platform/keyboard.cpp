/*
 * Gathers posted key presses and hands them out one step at a time, through a hook on the Engine's
 * Keyboard slot. Several steps may share a frame number, so a second set collects the whole
 * frame's presses.
 */
#include "engine/platform/keyboard.h"

namespace engine {

std::string KeyName(Key key) {
    if (key == Key::Back) return "Escape";
    return "F" + std::to_string(static_cast<int>(key) + 1);
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyCount; ++i)
        if (KeyName(static_cast<Key>(i)) == name) return static_cast<Key>(i);
    return std::nullopt;
}

Keyboard::Keyboard() {
    Engine& engine = Engine::current();
    engine.SetFrameHook(FrameHook::Keyboard, [this, &engine] { Update(engine.clock().frameCount); });
}

void Keyboard::Post(Key key) {
    posted_[Index(key)] = true;
}

void Keyboard::Update(long frame) {
    // Cleared only when the frame number changes; a later step of the same frame adds to it.
    if (frame != frame_) framePressed_ = {};
    frame_ = frame;
    pressed_ = posted_;
    posted_ = {};
    for (size_t i = 0; i < kKeyCount; ++i) framePressed_[i] = framePressed_[i] || pressed_[i];
}

}  // namespace engine
