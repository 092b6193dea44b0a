#pragma once
// The in-game overlay: the level numbers and the progress bar, the 3-2-1-"Go!" countdown that
// starts the run, the tutorial hand with its two-way arrow, the start message, the follower
// counter and a debug slider for the steering speed.
//
// The hand shows the gesture that works now: a press held during the run (from the moment the
// runner starts, when a hold first acts, until a hold raises a hop), a press at the cannon, and
// a sideways drag in the flight (until the player steers or the level ends).
//
// The progress bar follows the player's runner: the share of the way from its spawn point to
// the exit it has walked, from the countdown to the end of the course.

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/task/task.h"
#include "game/ui/panel_transitions.h"

namespace engine::ui {
class Image;
class Scrollbar;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class FingerSwipeAnim;
class GameMessages;
class OfficeMenCounter;

enum class HandGesture { hold, press, steer };

class PanelGame : public PanelTransitions {
  public:
    engine::Ref<engine::ui::Slider> sliderDebug;
    engine::Ref<engine::ui::Text> sliderText;
    engine::Ref<engine::ui::Scrollbar> scrollbarProgress;  // its handle's size is the share done
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> levelNextText;
    engine::Ref<engine::ui::Text> text321;
    engine::Ref<engine::ui::Image> arrowTwoWays;
    engine::Ref<FingerSwipeAnim> finger;
    engine::Ref<engine::ui::Text> handCaption;  // optional: says the gesture in words
    // Where the hand holds, and the two ends of its drag.
    engine::Ref<engine::Transform> handHoldPoint;
    engine::Ref<engine::Transform> handSwipeFrom;
    engine::Ref<engine::Transform> handSwipeTo;
    engine::Ref<GameMessages> gameMessages;
    engine::Ref<OfficeMenCounter> officeMenCounter;  // optional; counted anew for each level

    // Fills the overlay and starts the countdown on the game manager, so hiding this panel does
    // not stop it. The debug slider shows the tuning's speedDrag without writing it back.
    void Setup();
    // Shows the hand (from its start) with the gesture; the arrow only for the drag.
    void ShowHandTutorial(HandGesture gesture = HandGesture::press);
    void HideHandTutorial();
    // The gesture the hand shows, if it shows.
    std::optional<HandGesture> handGesture() const;
    void UpdatePercentProgress(float value);
    // Stores the slider's value, rounded to 2 decimals, as speedDrag and labels it
    // "Slider: 2.35" ('.' whatever the locale).
    void SetSlider();

    void Update() override;

  private:
    void LabelSlider(float value);
    HandGesture gesture_ = HandGesture::hold;
    bool holdHandDue_ = false;  // the hold's hand shows once this level's runner starts
    static engine::Task<> Countdown(engine::Ref<PanelGame> self);
};

}  // namespace game
