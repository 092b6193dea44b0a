#pragma once
// Pressing the interface the way a player does: through touches at a button's centre on the
// screen, routed by the widget layer like any finger. The bot and whole-game tests use this, so a
// button that is hidden, covered (by the loading curtain, say) or not interactable cannot be
// pressed by them either.

#include <string_view>
#include <vector>

namespace engine::ui {
class Button;
}

namespace content::ui {

// The buttons a finger could press now: active, interactable, and the topmost widget at their
// screen centre belongs to them. In the order the widget layer registered them.
std::vector<engine::ui::Button*> PressableButtons();
// The pressable button whose object is named `name`, or null.
engine::ui::Button* PressableButton(std::string_view name);

// Puts finger `fingerId` down and lifts it again at the button's screen centre; the widget layer
// sees the press in the next frame and the click in the one after.
void Tap(const engine::ui::Button& button, int fingerId);

// Taps one pressable button at a time, leaving a few frames between taps so that a press has
// played out (the click, the curtain coming up) before the next is considered. Call once a frame.
class ButtonTapper {
  public:
    explicit ButtonTapper(int fingerId = 11, int framesBetweenTaps = 6)
        : fingerId_(fingerId), framesBetween_(framesBetweenTaps) {}
    // Returns true when it tapped this frame.
    bool Step();

  private:
    int fingerId_;
    int framesBetween_;
    int wait_ = 0;
};

}  // namespace content::ui
