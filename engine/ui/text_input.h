#pragma once
// Typed text on its way from the platform to the focused input field. The platform pushes what
// the keyboard produced (SDL text-input events as UTF-8, and the editing keys) while `wanted()`
// is true, which it is while an input field has the focus: that is when to switch the system's
// text input (and an on-screen keyboard) on. The widget layer takes the queue in the Input phase
// of the next frame; with no focused field the events are dropped. Tests push events directly.

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::ui {

struct TextInputEvent {
    enum class Kind { Text, Backspace, Delete, Left, Right, Home, End, Submit };
    Kind kind = Kind::Text;
    std::string text;  // Kind::Text: UTF-8
};

class TextInput final : public Service {
  public:
    void PushText(std::string utf8);
    void PushKey(TextInputEvent::Kind key);
    // Everything pushed since the last take, in order.
    std::vector<TextInputEvent> Take();

    bool wanted() const { return wanted_; }
    void SetWanted(bool on) { wanted_ = on; }

  private:
    std::vector<TextInputEvent> queue_;
    bool wanted_ = false;
};

}  // namespace engine::ui
