#pragma once
// Opens and closes the debug menu's panel: F1 on a desktop, and on a touch screen a three-finger
// tap (three fingers on the screen together, all lifted within half a second of the first one
// going down, none moving far). Time is real time: a held finger slows the game's clock.

#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class DebugMenuToggle final : public engine::Component {
  public:
    static constexpr int kTapFingers = 3;
    static constexpr float kTapTime = 0.5f;  // seconds, first finger down to last finger up
    static constexpr float kTapSlop = 40;    // pixels a finger may stray; more is a drag

    engine::Ref<engine::GameObject> panel;  // shown and hidden

    void Update() override;
    void Toggle();

  private:
    void WatchTap();

    bool tracking_ = false;  // fingers are down
    float elapsed_ = 0;
    int mostFingers_ = 0;
    bool spoilt_ = false;  // moved too far, cancelled or too slow
    std::unordered_map<int, engine::Vec2> downAt_;
};

}  // namespace game
