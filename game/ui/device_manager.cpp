/*
 * Turns the screen's size and safe area into shape flags and notch strips, then polls for
 * differences. Awake measures once and runs a first check, which replaces the reference resolution
 * with the pixel size; after that DoUpdate repeats the check on a timer. Each change is stored
 * before its event fires, so listeners can read the new values from the manager.
 */
#include "game/ui/device_manager.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "game/core/events_manager.h"
#include "game/util/number_format.h"
#include "game/util/velmora_utils.h"

namespace game {

using engine::Screen;

void DeviceManager::Awake() {
    if (!BecomeInstance(Second::StaysInert)) return;
    CalculateResolution();
    CheckForChange();
    EventsManager::OnUpdate().Subscribe(*this, &DeviceManager::DoUpdate);
}

void DeviceManager::CalculateResolution() {
    const Screen& screen = engine::Engine::current().service<Screen>();
    const auto W = static_cast<float>(screen.width());
    const auto H = static_cast<float>(screen.height());
    const engine::Resolution display = screen.currentResolution();
    const float ratio = static_cast<float>(display.height) / static_cast<float>(display.width);
    isNormalRatio = ratio < 1.8f;
    isIpad = ratio <= 1.5f;
    // The reference fixes one side and scales the other: a 1080 x 2400 screen gives (1080, 2400),
    // while a 1536 x 2048 tablet, ratio 1.33, gives (1440, 1920).
    const float scaleFactor = isIpad ? W * 1920 / H : H * 1080 / W;
    currentResolution = isIpad ? engine::Vec2(scaleFactor, 1920) : engine::Vec2(1080, scaleFactor);

    MeasureNotches();

    VelmoraUtils::Log(
        fmt::format("Is Ipad: {} Screen Height: {} Screen width: {} Scale Factor: {} Current Res: "
                    "({}, {})",
                    isIpad ? "True" : "False", screen.height(), screen.width(), FormatGeneral(scaleFactor),
                    FormatFixed(currentResolution.x, 2), FormatFixed(currentResolution.y, 2)),
        engine::colors::red);
}

void DeviceManager::MeasureNotches() {
    const Screen& screen = engine::Engine::current().service<Screen>();
    const engine::Rect safe = screen.safeArea();
    // The safe area counts from the bottom: on a 2400 pixel high screen, y 60 and height 2250
    // leave 90 at the top.
    notchTop = screen.height() - static_cast<int>(safe.height) - static_cast<int>(safe.y);
    notchBottom = static_cast<int>(safe.y);
    safeArea_ = safe;
}

void DeviceManager::CheckForChange() {
    const Screen& screen = engine::Engine::current().service<Screen>();
    const engine::Vec2 size(screen.width(), screen.height());
    const bool resized = currentResolution != size;
    const engine::Rect safe = screen.safeArea();
    // Compared before MeasureNotches, which overwrites safeArea_ and would hide the move.
    const bool safeAreaMoved = safe != safeArea_;
    if (resized || safeAreaMoved) MeasureNotches();
    if (resized) {
        currentResolution = size;
        OnResolutionChange.Invoke(size);
    }
    if (safeAreaMoved) OnSafeAreaChange.Invoke(safe);
    const engine::ScreenOrientation orientation = screen.orientation();
    if (currentOrientation != orientation) {
        currentOrientation = orientation;
        OnOrientationChange.Invoke(orientation);
    }
}

void DeviceManager::DoUpdate() {
    checkTimer += engine::Engine::current().clock().stepDeltaTime();
    if (checkTimer > checkDelay) {
        checkTimer = 0;
        CheckForChange();
    }
}

}  // namespace game
