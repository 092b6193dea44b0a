#pragma once
// On a UI rectangle that hugs a screen edge (a top bar, a bottom row of buttons): moves its
// anchors clear of the unsafe strips the device manager measured, for the edge it hugs, the
// screen's orientation and a per-rectangle rule. The parent is taken to cover the whole screen,
// so an anchor times the screen size is a pixel position. It fits again on every change of the
// screen's orientation, size or safe area, and when enabled after one, always from the anchors
// the rectangle was made with. The device manager must exist first.

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/platform/screen.h"
#include "game/core/event.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class ContainerFixRatio final : public engine::Component {
  public:
    // The screen edge the rectangle hugs.
    enum class AnchorType : int32_t { Top = 0, Bottom = 1, Right = 2, Left = 3 };
    // Which of the rectangle's two edges across the notch moves: the one at the hugged side
    // (near), the opposite one (far), or both (the whole rectangle shifts).
    enum class AnchorChange : int32_t { OnlyNearNotch = 0, OnlyFarNotch = 1, Both = 2 };

    AnchorType anchorType = AnchorType::Top;
    AnchorChange anchorChange = AnchorChange::OnlyNearNotch;
    // The edges in pixels, from the anchors the rectangle was made with and the screen size of the
    // latest fit.
    float topAbsolute = 0;
    float bottomAbsolute = 0;
    float rightAbsolute = 0;
    float leftAbsolute = 0;

    // Records the anchors, then fits to the device manager's current orientation.
    void Awake() override;
    // Listens for changes, and fits now if the screen changed while it was not listening.
    void OnEnable() override;
    void OnDisable() override;

    // Recomputes the anchors this rule moves from the recorded ones, for the screen as it is now.
    // A failure is logged as an error and leaves the anchors as last written.
    void ChangeContainer(engine::ScreenOrientation screenOrientation);

    struct Anchors {
        engine::Vec2 min{0}, max{0};
        bool operator==(const Anchors&) const = default;
    };
    // The rule itself: `anchors` moved for the given orientation and strips (pixels) on a screen
    // of `screen` pixels. Pairings that do not apply (a side rectangle in portrait, Unknown...)
    // return them unchanged.
    Anchors FitAnchors(Anchors anchors, engine::ScreenOrientation orientation, int notchTop, int notchBottom,
                       engine::Vec2 screen) const;

  private:
    // The anchor components this rule moves: on `axis` (0 x, 1 y), the max and/or the min.
    struct Moved {
        int axis;
        bool max, min;
    };
    Moved MovedAnchors() const;
    // What a fit depends on besides the recorded anchors.
    struct Layout {
        engine::Vec2 size{0};
        int notchTop = 0, notchBottom = 0;
        engine::ScreenOrientation orientation = engine::ScreenOrientation::Unknown;
        bool operator==(const Layout&) const = default;
    };
    static Layout LayoutNow();
    void Refit();

    engine::Ref<engine::ui::RectTransform> container;
    Anchors recorded_;                // as the rectangle was made
    std::optional<Layout> fittedTo_;  // the screen of the latest fit
    Event<engine::ScreenOrientation>::Handler onOrientation_;
    Event<engine::Vec2>::Handler onResolution_;
    Event<engine::Rect>::Handler onSafeArea_;
};

}  // namespace game
