#pragma once
// What the game scene carries beyond the game itself: the event pump and the device manager, the
// screens' fit to a phone's notch, the breakable glass floor's watcher, the runner's trail on the
// floor (a top-down camera into a texture the floor shader samples) and the debug menu. Built
// after the rest of "1-Game", over the objects it is handed.

#include "engine/core/object.h"

namespace engine {
class GameObject;
}
namespace game {
class PlayerManager;
}
namespace content::ui {
struct GamePanels;
}

namespace content::dressing {

struct GameSceneParts {
    engine::Ref<game::PlayerManager> player;
    const ui::GamePanels* panels = nullptr;
};

void DressGameScene(const GameSceneParts& parts);

}  // namespace content::dressing
