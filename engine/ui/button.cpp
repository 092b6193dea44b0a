/*
 * Passes a pointer click on to onClick, along with the button itself.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEvent&) {
    onClick.Invoke(*this, "onClick");
}

}  // namespace engine::ui
