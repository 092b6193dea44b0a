#pragma once
// How many followers have joined the player's line out of all the level can give: "3/12", and a
// tick instead of the text once every one has joined, with a burst of particles on each change.
//
// The count follows the follower registry (SpawnedCharacters), whose size is the line's length
// behind the runner. The total is what the level's follower gates hand out (the sum of their
// positive values), so it is known as soon as the course is built: the in-game panel's Setup
// calls Setup once per level, after GameDirector has built the course.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class OfficeMenCounter : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> textAmount;
    engine::Ref<engine::ui::Image> tick;
    engine::Ref<engine::ParticleSystem> particleSystem;

    // Counts the current level's followers to be had and shows "0/" and that total.
    void Setup();
    void UpdateValue(int newValue);
    // Outside the menu, shows the registry's count whenever it changes.
    void Update() override;

  private:
    int totalAmount = 0;
    int currentValue = 0;
};

}  // namespace game
