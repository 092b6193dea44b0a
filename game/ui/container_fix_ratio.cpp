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

ContainerFixRatio::Anchors ContainerFixRatio::FitAnchors(Anchors anchors, ScreenOrientation orientation,
                                                         int notchTop, int notchBottom,
                                                         engine::Vec2 screen) const {
    for (const Rule& rule : kRules) {
        if (rule.orientation != orientation || rule.edge != anchorType) continue;
        const float shift =
            rule.direction * static_cast<float>(rule.strip == Strip::Top ? notchTop : notchBottom);
        const bool vertical = anchorType == AnchorType::Top || anchorType == AnchorType::Bottom;
        const bool nearIsMax = anchorType == AnchorType::Top || anchorType == AnchorType::Right;
        const float size = vertical ? screen.y : screen.x;
        const int axis = vertical ? 1 : 0;
        const float maxEdge = vertical ? topAbsolute : rightAbsolute;
        const float minEdge = vertical ? bottomAbsolute : leftAbsolute;
        const bool moveNear = anchorChange != AnchorChange::OnlyFarNotch;
        const bool moveFar = anchorChange != AnchorChange::OnlyNearNotch;
        if (nearIsMax ? moveNear : moveFar) anchors.max[axis] = (maxEdge + shift) / size;
        if (nearIsMax ? moveFar : moveNear) anchors.min[axis] = (minEdge + shift) / size;
        break;
    }
    return anchors;
}

void ContainerFixRatio::Awake() {
    container = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!container) {
        engine::Log::Error("FIX RATIO: '{}' has no RectTransform", name());
        return;
    }
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    topAbsolute = container->anchorMax().y * H;
    bottomAbsolute = container->anchorMin().y * H;
    rightAbsolute = container->anchorMax().x * W;
    leftAbsolute = container->anchorMin().x * W;
    if (!DeviceManager::instance) {
        engine::Log::Error("FIX RATIO: '{}' was created before any DeviceManager", name());
        return;
    }
    ChangeContainer(DeviceManager::instance->currentOrientation);
}

void ContainerFixRatio::OnEnable() {
    if (!DeviceManager::instance) {
        engine::Log::Error("FIX RATIO: '{}' was enabled without a DeviceManager", name());
        return;
    }
    const engine::Ref<ContainerFixRatio> self = this;
    onOrientation_ = [self](ScreenOrientation o) {
        if (self) self->ChangeContainer(o);
    };
    DeviceManager::instance->OnOrientationChange.Subscribe(onOrientation_);
}

void ContainerFixRatio::OnDisable() {
    if (onOrientation_ && DeviceManager::instance)
        DeviceManager::instance->OnOrientationChange.Unsubscribe(onOrientation_);
    onOrientation_ = {};
}

void ContainerFixRatio::ChangeContainer(ScreenOrientation screenOrientation) {
    engine::Log::Debug("Holi {}", NameOf(screenOrientation));
    try {
        if (!container) throw std::logic_error("the object has no RectTransform");
        if (!DeviceManager::instance) throw std::logic_error("no DeviceManager exists");
        const DeviceManager& device = *DeviceManager::instance;
        const Anchors fitted =
            FitAnchors({container->anchorMin(), container->anchorMax()}, screenOrientation, device.notchTop,
                       device.notchBottom, {engine::Screen::width(), engine::Screen::height()});
        container->setAnchorMax(fitted.max);
        container->setAnchorMin(fitted.min);
    } catch (const std::exception& e) {
        engine::Log::Error("FIX RATIO: {}", e.what());
    }
}

}  // namespace game
