#include "engine/platform/keyboard.h"

namespace engine {

Keyboard::Keyboard() {
    Engine::current().AddPhaseHook(FramePhase::Input, [this] { Update(); });
}

Keyboard& Keyboard::Current() {
    return Engine::current().service<Keyboard>();
}

void Keyboard::Post(Key key) {
    posted_[Index(key)] = true;
}

void Keyboard::Update() {
    pressed_ = posted_;
    posted_ = {};
}

bool Keyboard::WasPressed(Key key) {
    return Current().pressed(key);
}

void Keyboard::Inject(Key key) {
    Current().Post(key);
}

}  // namespace engine
