/*
 * Text and keys share one queue, so their order holds until Take swaps it out and leaves it empty.
 */
#include "engine/ui/text_input.h"

namespace engine::ui {

void TextInput::PushText(std::string utf8) {
    queue_.push_back({TextInputEvent::Kind::Text, std::move(utf8)});
}

void TextInput::PushKey(TextInputEvent::Kind key) {
    queue_.push_back({key, {}});
}

std::vector<TextInputEvent> TextInput::Take() {
    std::vector<TextInputEvent> taken;
    taken.swap(queue_);
    return taken;
}

}  // namespace engine::ui
