#pragma once
// Shortly after a level starts, one encouraging message picture pops onto the in-game overlay
// with a punch, stays a moment and goes. The pictures are ready-made images; this only enables,
// punches and disables them. Timings come from the tuning record (startGameMessage...).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

namespace engine::ui {
class Image;
}

namespace game {

class GameMessages final : public engine::Component {
  public:
    std::vector<engine::Ref<engine::ui::Image>> startMessages;  // one is picked per level
    engine::Ref<engine::ui::Image> endMessage;

    // Hides every message, then PlayRandom. With no start messages there is nothing to show.
    void Setup();
    // Each starts a task bound to no object and returns at once; the task waits
    // startGameMessageDelay and then shows its message. Tasks are never cancelled: a new level's
    // Setup hides the images, yet an older task still shows and hides its own on its schedule.
    void PlayRandom();
    void PlayEndMessage();

    // Shows the image with a punch of its scale and hides it startGameMessageDuration later
    // (whether or not the punch is over); completes once it is hidden.
    static engine::Task<> ShowMessage(engine::Ref<engine::ui::Image> image);

  private:
    static engine::Task<> PlayRandomRoutine(engine::Ref<GameMessages> self);
    static engine::Task<> PlayEndRoutine(engine::Ref<engine::ui::Image> image);
};

}  // namespace game
