#pragma once
// Measures the screen at creation (its shape, a reference resolution and the unsafe strips at the
// top and bottom) and then watches size, safe area and orientation, announcing changes; the strips
// are measured again on every size or safe-area change (a resized window keeps its notch, a turned
// phone moves it), before anyone hears of the change. The first device manager created is
// `instance`; later ones stay inert. It re-checks from the event bus's OnUpdate, which the scene's
// EventPump fires every frame.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/platform/screen.h"
#include "game/core/event.h"
#include "game/core/update_order.h"
#include "game/util/singleton.h"

namespace game {

class DeviceManager final : public StaticInstance<DeviceManager> {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kSharedState;

    bool isNormalRatio = false;  // height / width below 1.8
    bool isIpad = false;         // height / width at most 1.5: a tablet-like shape
    int notchTop = 0;            // pixels
    int notchBottom = 0;
    // The reference resolution after CalculateResolution; the screen size in pixels once checked.
    engine::Vec2 currentResolution{0};
    engine::ScreenOrientation currentOrientation = engine::ScreenOrientation::Unknown;
    Event<engine::Vec2> OnResolutionChange;  // width, height in pixels
    Event<engine::ScreenOrientation> OnOrientationChange;
    Event<engine::Rect> OnSafeAreaChange;  // the new safe area, pixels from the bottom left
    float checkDelay = 0.5f;               // seconds between change checks, at least
    float checkTimer = 0;

    void Awake() override;

    void CalculateResolution();
    // notchTop and notchBottom from the screen's size and safe area now.
    void MeasureNotches();
    void CheckForChange();
    void DoUpdate();

  private:
    engine::Rect safeArea_{};  // as last seen
};

}  // namespace game
