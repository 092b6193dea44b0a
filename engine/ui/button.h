#pragma once
// A control that runs onClick when a finger that went down on it is lifted over it.

#include "engine/ui/selectable.h"
#include "engine/ui/widget_event.h"

namespace engine::ui {

class Button final : public Selectable {
  public:
    WidgetEvent<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine::ui
