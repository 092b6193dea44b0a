/*
 * One engine service holds a queue of typed events and a flag: the platform appends, UI takes the
 * lot once a step and sets the flag as focus changes.
 */
#include "engine/ui/text_input.h"

namespace engine::ui {

TextInput& TextInput::Get() {
    return Engine::current().service<TextInput>();
}

void TextInput::PushText(std::string utf8) {
    Get().queue_.push_back({TextInputEvent::Kind::Text, std::move(utf8)});
}

void TextInput::PushKey(TextInputEvent::Kind key) {
    Get().queue_.push_back({key, {}});
}

std::vector<TextInputEvent> TextInput::Take() {
    std::vector<TextInputEvent> taken;
    // The swap also empties the queue.
    taken.swap(Get().queue_);
    return taken;
}

bool TextInput::wanted() {
    return Get().wanted_;
}

void TextInput::SetWanted(bool on) {
    Get().wanted_ = on;
}

}  // namespace engine::ui
