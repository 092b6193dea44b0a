#pragma once
// Typing from the window's SDL events into TextInput, for the focused input field: SDL_TEXTINPUT
// as UTF-8, and the editing keys (Backspace, Delete, arrows, Home, End, Enter). Events arriving
// while no field wants text are left alone.

union SDL_Event;

namespace engine::ui {

class SdlTextInput {
  public:
    // Queues what a typing event means; true if it was one.
    static bool Translate(const SDL_Event& event);
    // Keeps SDL's text input (the on-screen keyboard on phones) on exactly while a field wants
    // text. Call it once per frame, before the events are taken.
    static void Sync();
};

}  // namespace engine::ui
