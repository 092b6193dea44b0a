#pragma once
// The widget layer's service: it keeps the canvases, routes touches to widgets, and paints them
// over the cameras as the Renderer's overlay (ui_overlay.h).
//
// Touch contract. In the Input phase of every frame, after the platform's touches are read, each
// touch is routed once:
//   - A finger that goes down over a raycast target belongs to the widget layer until it lifts.
//     The target is the topmost one under the finger: canvases from the highest sorting order
//     down, and inside a canvas later siblings before earlier ones and children before their
//     parent. Inactive objects, disabled graphics, subtrees under a fade group that does not
//     block raycasts, and points outside the canvas's screen area are skipped.
//     The press goes to the nearest control (Selectable) at or above that graphic, if it is
//     interactable; a graphic with no such control still takes the finger, and nothing happens.
//   - Every other finger (down over no widget, or already down before the layer saw it) belongs
//     to the game for its whole life, even when it later slides over a widget.
// Game code reads UI::gameTouches() instead of the platform's list: the same touches in the same
// order, without the fingers the widget layer owns. IsPointerOverWidget(id) tells whether a
// finger is the widget layer's.
//
// Layout: canvases are fitted to the screen and every widget's Transform is brought in line with
// its RectTransform at the start of each frame (the Input phase) and again before drawing;
// RectTransform's own queries are always current.
//
// A button clicks when a finger that went down on it is lifted over it (moving off and back on
// again still clicks; lifting elsewhere does not). A press anywhere takes the focus from a
// focused input field, which ends its edit. Text typed while a field has the focus arrives
// through TextInput (text_input.h) and is applied in the same Input phase, after the touches.

#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/platform/touch_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class UI final : public Service {
  public:
    UI();
    // This frame's touches that belong to the game, in platform order.
    const std::vector<Touch>& gameTouches();
    bool IsPointerOverWidget(int fingerId);
    // Whether a finger going down here would land on a widget.
    bool IsPointOverWidget(Vec2 screen) const;

    // The topmost raycast target under a screen point, or null.
    Graphic* Raycast(Vec2 screen) const;
    // Lays every canvas out over the current screen and appends what they draw, back to front.
    void BuildDrawList(DrawList& out);

    // The control that gets typed text (a focused input field), or null. Setting another one
    // first tells the old one it lost the focus.
    Selectable* focus() const { return focus_.get(); }
    void SetFocus(Selectable* control);

    // The platform screen's size in pixels, which canvases are fitted to.
    Vec2 screenSize() const;

    // Registration, by the components themselves.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(Selectable& control);
    void Unregister(Selectable& control);

  private:
    // A finger the widget layer owns.
    struct Pointer {
        Ref<Selectable> press;  // the control it pressed, if any
        Vec2 pressPosition{0};
    };

    // Once per frame, whether from the Input phase or a read that comes first.
    void Process();
    void Route(const Touch& touch);
    void Release(const Pointer& pointer, const Touch& touch, bool click);
    void ApplyText();
    // Live canvases in drawing order, as they are or fitted to the screen first.
    std::vector<Canvas*> LiveCanvases() const;
    std::vector<Canvas*> FittedCanvases();
    Selectable* ControlAt(Vec2 screen) const;

    std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
    std::vector<Ref<Selectable>> controls_;
    std::unordered_map<int, Pointer> pointers_;
    std::vector<Touch> gameTouches_;
    std::vector<int> widgetFingers_;  // fingers whose touch this frame went to the widget layer
    Ref<Selectable> focus_;
    long processedStep_ = -1;
    DrawList drawList_;  // reused each frame
    bool paintFailed_ = false;
};

}  // namespace engine::ui
