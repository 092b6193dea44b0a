#pragma once
// Turns the window's SDL key events into presses for the Keyboard: a function key or Escape going
// down (not the system's repeats of a held key) is posted as that key, Escape as Back.

union SDL_Event;

namespace engine {

class Keyboard;

// True if the event was a key press the keyboard took.
bool TranslateSdlKey(const SDL_Event& event, Keyboard& keyboard);

}  // namespace engine
