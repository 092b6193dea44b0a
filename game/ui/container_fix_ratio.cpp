#include "game/ui/container_fix_ratio.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/device_manager.h"

namespace game {

namespace {

using engine::ScreenOrientation;
using AnchorType = ContainerFixRatio::AnchorType;
using AnchorChange = ContainerFixRatio::AnchorChange;

std::string_view NameOf(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case ScreenOrientation::AutoRotation:
            return "AutoRotation";
        case ScreenOrientation::Unknown:
            break;
    }
    return "Unknown";
}

enum class Strip { Top, Bottom };  // which measured strip lies along the hugged edge

// One row per orientation and hugged edge: the strip now lying along that edge, and which way
// (+1 up or right, -1 down or left) moving clear of it goes. The near rule moves the hugged edge
// by the strip and the far rule the opposite edge by the same strip, so Both shifts the whole
// rectangle clear in every orientation. In PortraitUpsideDown the measured top strip (the notch)
// is at the bottom of the screen; in LandscapeLeft it is on the left, in LandscapeRight on the
// right.
struct Rule {
    ScreenOrientation orientation;
    AnchorType edge;
    Strip strip;
    float direction;
};
constexpr std::array<Rule, 8> kRules{{
    {ScreenOrientation::Portrait, AnchorType::Top, Strip::Top, -1},
    {ScreenOrientation::Portrait, AnchorType::Bottom, Strip::Bottom, +1},
    {ScreenOrientation::PortraitUpsideDown, AnchorType::Top, Strip::Bottom, -1},
    {ScreenOrientation::PortraitUpsideDown, AnchorType::Bottom, Strip::Top, +1},
    {ScreenOrientation::LandscapeLeft, AnchorType::Left, Strip::Top, +1},
    {ScreenOrientation::LandscapeLeft, AnchorType::Right, Strip::Bottom, -1},
    {ScreenOrientation::LandscapeRight, AnchorType::Left, Strip::Bottom, +1},
    {ScreenOrientation::LandscapeRight, AnchorType::Right, Strip::Top, -1},
}};

}  // namespace

ContainerFixRatio::Moved ContainerFixRatio::MovedAnchors() const {
    const bool vertical = anchorType == AnchorType::Top || anchorType == AnchorType::Bottom;
    const bool nearIsMax = anchorType == AnchorType::Top || anchorType == AnchorType::Right;
    const bool moveNear = anchorChange != AnchorChange::OnlyFarNotch;
    const bool moveFar = anchorChange != AnchorChange::OnlyNearNotch;
    return {vertical ? 1 : 0, nearIsMax ? moveNear : moveFar, nearIsMax ? moveFar : moveNear};
}

ContainerFixRatio::Anchors ContainerFixRatio::FitAnchors(Anchors anchors, ScreenOrientation orientation,
                                                         int notchTop, int notchBottom,
                                                         engine::Vec2 screen) const {
    for (const Rule& rule : kRules) {
        if (rule.orientation != orientation || rule.edge != anchorType) continue;
        const float shift =
            rule.direction * static_cast<float>(rule.strip == Strip::Top ? notchTop : notchBottom);
        const Moved moved = MovedAnchors();
        const bool vertical = moved.axis == 1;
        const float size = vertical ? screen.y : screen.x;
        const float maxEdge = vertical ? topAbsolute : rightAbsolute;
        const float minEdge = vertical ? bottomAbsolute : leftAbsolute;
        if (moved.max) anchors.max[moved.axis] = (maxEdge + shift) / size;
        if (moved.min) anchors.min[moved.axis] = (minEdge + shift) / size;
        break;
    }
    return anchors;
}

ContainerFixRatio::Layout ContainerFixRatio::LayoutNow() {
    const DeviceManager& device = *DeviceManager::instance;
    engine::Screen& screen = engine::Engine::current().service<engine::Screen>();
    return {
        {screen.width(), screen.height()}, device.notchTop, device.notchBottom, device.currentOrientation};
}

void ContainerFixRatio::Awake() {
    container = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!container) {
        engine::Log::Error("FIX RATIO: '{}' has no RectTransform", name());
        return;
    }
    recorded_ = {container->anchorMin(), container->anchorMax()};
    if (!DeviceManager::instance) {
        engine::Log::Error("FIX RATIO: '{}' was created before any DeviceManager", name());
        return;
    }
    Refit();
}

void ContainerFixRatio::OnEnable() {
    if (!DeviceManager::instance) {
        engine::Log::Error("FIX RATIO: '{}' was enabled without a DeviceManager", name());
        return;
    }
    DeviceManager& device = *DeviceManager::instance;
    onOrientation_ = device.OnOrientationChange.Subscribe(*this, &ContainerFixRatio::ChangeContainer);
    // A window resized or a safe area moved within one orientation needs the same fit.
    onResolution_ = device.OnResolutionChange.Subscribe(*this, [this](engine::Vec2) { Refit(); });
    onSafeArea_ = device.OnSafeAreaChange.Subscribe(*this, [this](engine::Rect) { Refit(); });
    // A panel shown again after the screen changed behind it.
    if (fittedTo_ && *fittedTo_ != LayoutNow()) Refit();
}

void ContainerFixRatio::OnDisable() {
    if (DeviceManager::instance) {
        DeviceManager& device = *DeviceManager::instance;
        if (onOrientation_) device.OnOrientationChange.Unsubscribe(onOrientation_);
        if (onResolution_) device.OnResolutionChange.Unsubscribe(onResolution_);
        if (onSafeArea_) device.OnSafeAreaChange.Unsubscribe(onSafeArea_);
    }
    onOrientation_ = {};
    onResolution_ = {};
    onSafeArea_ = {};
}

void ContainerFixRatio::Refit() {
    if (DeviceManager::instance) ChangeContainer(DeviceManager::instance->currentOrientation);
}

void ContainerFixRatio::ChangeContainer(ScreenOrientation screenOrientation) {
    engine::Log::Debug("Holi {}", NameOf(screenOrientation));
    try {
        if (!container) throw std::logic_error("the object has no RectTransform");
        if (!DeviceManager::instance) throw std::logic_error("no DeviceManager exists");
        const Layout now = LayoutNow();
        // The edges for today's screen, from the anchors as made: a fit for another size or
        // strip must not carry over.
        topAbsolute = recorded_.max.y * now.size.y;
        bottomAbsolute = recorded_.min.y * now.size.y;
        rightAbsolute = recorded_.max.x * now.size.x;
        leftAbsolute = recorded_.min.x * now.size.x;
        // Only this rule's anchors go back to how they were made: another fitter on the same
        // rectangle owns the others.
        Anchors anchors{container->anchorMin(), container->anchorMax()};
        const Moved moved = MovedAnchors();
        if (moved.max) anchors.max[moved.axis] = recorded_.max[moved.axis];
        if (moved.min) anchors.min[moved.axis] = recorded_.min[moved.axis];
        const Anchors fitted =
            FitAnchors(anchors, screenOrientation, now.notchTop, now.notchBottom, now.size);
        container->setAnchorMax(fitted.max);
        container->setAnchorMin(fitted.min);
        fittedTo_ = now;
        fittedTo_->orientation = screenOrientation;
    } catch (const std::exception& e) {
        engine::Log::Error("FIX RATIO: {}", e.what());
    }
}

}  // namespace game
