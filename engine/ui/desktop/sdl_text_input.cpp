/*
 * Bridges SDL keyboard events to the TextInput service. Sync switches SDL's text input to match
 * whether a field wants text, then Translate is given each event and queues the ones that mean
 * typing. Both ask wanted() afresh and keep no state of their own.
 */
#include "engine/ui/desktop/sdl_text_input.h"

#include <SDL.h>

#include "engine/ui/text_input.h"

namespace engine::ui {

bool SdlTextInput::Translate(const SDL_Event& event) {
    TextInput& input = Engine::current().service<TextInput>();
    if (!input.wanted()) return false;
    if (event.type == SDL_TEXTINPUT) {
        input.PushText(event.text.text);
        return true;
    }
    // Letters arrive as SDL_TEXTINPUT, so their key presses fall through to false below. Repeats
    // of a held key are not filtered out, so holding Backspace keeps deleting.
    if (event.type != SDL_KEYDOWN) return false;
    using Kind = TextInputEvent::Kind;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            input.PushKey(Kind::Backspace);
            return true;
        case SDLK_DELETE:
            input.PushKey(Kind::Delete);
            return true;
        case SDLK_LEFT:
            input.PushKey(Kind::Left);
            return true;
        case SDLK_RIGHT:
            input.PushKey(Kind::Right);
            return true;
        case SDLK_HOME:
            input.PushKey(Kind::Home);
            return true;
        case SDLK_END:
            input.PushKey(Kind::End);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            input.PushKey(Kind::Submit);
            return true;
        default:
            return false;
    }
}

void SdlTextInput::Sync() {
    const bool wanted = Engine::current().service<TextInput>().wanted();
    // Calls SDL only on a change, not every frame.
    if (wanted == static_cast<bool>(SDL_IsTextInputActive())) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace engine::ui
