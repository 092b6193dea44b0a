#include "game/ui/device_manager.h"

#include <fmt/format.h>

#include "engine/time/time.h"
#include "game/core/events_manager.h"
#include "game/util/number_format.h"
#include "game/util/velmora_utils.h"

namespace game {

using engine::Screen;

void DeviceManager::Awake() {
    if (instance) return;
    instance = this;
    CalculateResolution();
    CheckForChange();
    EventsManager::OnUpdate().Subscribe(*this, &DeviceManager::DoUpdate);
}

void DeviceManager::CalculateResolution() {
    const auto W = static_cast<float>(engine::Engine::current().service<Screen>().width());
    const auto H = static_cast<float>(engine::Engine::current().service<Screen>().height());
    const engine::Resolution display = engine::Engine::current().service<Screen>().currentResolution();
    const float ratio = static_cast<float>(display.height) / static_cast<float>(display.width);
    isNormalRatio = ratio < 1.8f;
    isIpad = ratio <= 1.5f;
    const float scaleFactor = isIpad ? W * 1920 / H : H * 1080 / W;
    currentResolution = isIpad ? engine::Vec2(scaleFactor, 1920) : engine::Vec2(1080, scaleFactor);

    MeasureNotches();

    VelmoraUtils::Log(
        fmt::format("Is Ipad: {} Screen Height: {} Screen width: {} Scale Factor: {} Current Res: "
                    "({}, {})",
                    isIpad ? "True" : "False", engine::Engine::current().service<Screen>().height(),
                    engine::Engine::current().service<Screen>().width(), FormatGeneral(scaleFactor),
                    FormatFixed(currentResolution.x, 2), FormatFixed(currentResolution.y, 2)),
        engine::colors::red);
}

void DeviceManager::MeasureNotches() {
    const engine::Rect safe = engine::Engine::current().service<Screen>().safeArea();
    notchTop = engine::Engine::current().service<Screen>().height() - static_cast<int>(safe.height) -
               static_cast<int>(safe.y);
    notchBottom = static_cast<int>(safe.y);
    safeArea_ = safe;
}

void DeviceManager::CheckForChange() {
    const engine::Vec2 size(engine::Engine::current().service<Screen>().width(),
                            engine::Engine::current().service<Screen>().height());
    const bool resized = currentResolution != size;
    const engine::Rect safe = engine::Engine::current().service<Screen>().safeArea();
    const bool safeAreaMoved = safe != safeArea_;
    if (resized || safeAreaMoved) MeasureNotches();
    if (resized) {
        currentResolution = size;
        OnResolutionChange.Invoke(size);
    }
    if (safeAreaMoved) OnSafeAreaChange.Invoke(safe);
    const engine::ScreenOrientation orientation = engine::Engine::current().service<Screen>().orientation();
    if (currentOrientation != orientation) {
        currentOrientation = orientation;
        OnOrientationChange.Invoke(orientation);
    }
}

void DeviceManager::DoUpdate() {
    checkTimer += engine::Time::deltaTime();
    if (checkTimer > checkDelay) {
        checkTimer = 0;
        CheckForChange();
    }
}

}  // namespace game
