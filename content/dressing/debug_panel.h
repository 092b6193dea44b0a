#pragma once
// The debug menu of the game scene: a card over every other screen with a slider and a text field
// for each of speedDrag and maxDragForce, and a close button. It starts hidden; F1 or a
// three-finger tap shows and hides it. The menu itself is always live, so the values stored in an
// earlier run are in force from the scene's first frame, shown or not.

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {
class DebugMenu;
class DebugMenuToggle;
}  // namespace game

namespace content::dressing {

struct DebugPanel {
    engine::Ref<game::DebugMenu> menu;
    engine::Ref<game::DebugMenuToggle> toggle;
    engine::Ref<engine::GameObject> panel;  // the card, shown and hidden
};

DebugPanel BuildDebugPanel();

}  // namespace content::dressing
