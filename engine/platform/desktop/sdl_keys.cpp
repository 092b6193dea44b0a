#include "engine/platform/desktop/sdl_keys.h"

#include <SDL.h>

#include "engine/platform/keyboard.h"

namespace engine {

bool TranslateSdlKey(const SDL_Event& event, Keyboard& keyboard) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Keycode code = event.key.keysym.sym;
    if (code == SDLK_ESCAPE) {
        keyboard.Post(Key::Back);
        return true;
    }
    // SDL numbers F1 to F12 in a row, as Key does.
    if (code < SDLK_F1 || code > SDLK_F12) return false;
    keyboard.Post(static_cast<Key>(code - SDLK_F1));
    return true;
}

}  // namespace engine
