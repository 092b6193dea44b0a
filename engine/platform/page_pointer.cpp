#include "engine/platform/page_pointer.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::ivec2 DrawingBufferSize(Vec2 css, float pixelRatio, int maxShortSide) {
    Vec2 pixels = css * std::max(pixelRatio, 0.01f);
    const float shortSide = std::min(pixels.x, pixels.y);
    if (shortSide > static_cast<float>(maxShortSide)) pixels *= static_cast<float>(maxShortSide) / shortSide;
    return {std::max(1, static_cast<int>(std::lround(pixels.x))),
            std::max(1, static_cast<int>(std::lround(pixels.y)))};
}

void PagePointerTranslator::SetSizes(Vec2 cssSize, Vec2 pixels) {
    css_ = glm::max(cssSize, Vec2(1));
    pixels_ = pixels;
}

Vec2 PagePointerTranslator::ToPixels(Vec2 css) const {
    const Vec2 scale = pixels_ / css_;
    return {css.x * scale.x, pixels_.y - css.y * scale.y};
}

void PagePointerTranslator::Touch(long identifier, Phase phase, Vec2 css, TouchInput& input) {
    using Action = FingerEvent::Action;
    auto known = fingers_.find(identifier);
    const Vec2 at = ToPixels(css);
    if (phase == Phase::Start) {
        if (known != fingers_.end()) {  // a start for a finger already down only moves it
            fingerAt_[known->second] = at;
            input.Post({known->second, Action::Move, at, 1, TouchType::Direct});
            return;
        }
        int id = 1;
        while (fingerAt_.count(id)) ++id;
        fingers_[identifier] = id;
        fingerAt_[id] = at;
        input.Post({id, Action::Down, at, 1, TouchType::Direct});
        return;
    }
    if (known == fingers_.end()) return;  // began before we listened
    const int id = known->second;
    if (phase == Phase::Move) {
        fingerAt_[id] = at;
        input.Post({id, Action::Move, at, 1, TouchType::Direct});
        return;
    }
    fingers_.erase(known);
    fingerAt_.erase(id);
    input.Post({id, phase == Phase::End ? Action::Up : Action::Cancel, at, 1, TouchType::Direct});
}

void PagePointerTranslator::Mouse(Phase phase, Vec2 css, TouchInput& input) {
    using Action = FingerEvent::Action;
    const Vec2 at = ToPixels(css);
    switch (phase) {
        case Phase::Start:
            if (mouseDown_) return;
            mouseDown_ = true;
            mouseAt_ = at;
            input.Post({0, Action::Down, at, 1, TouchType::Indirect});
            return;
        case Phase::Move:
            if (!mouseDown_) return;
            mouseAt_ = at;
            input.Post({0, Action::Move, at, 1, TouchType::Indirect});
            return;
        case Phase::End:
        case Phase::Cancel:
            if (!mouseDown_) return;
            mouseDown_ = false;
            input.Post({0, phase == Phase::End ? Action::Up : Action::Cancel, at, 1, TouchType::Indirect});
            return;
    }
}

void PagePointerTranslator::CancelAll(TouchInput& input) {
    using Action = FingerEvent::Action;
    if (mouseDown_) input.Post({0, Action::Cancel, mouseAt_, 1, TouchType::Indirect});
    mouseDown_ = false;
    for (const auto& [id, at] : fingerAt_) input.Post({id, Action::Cancel, at, 1, TouchType::Direct});
    fingers_.clear();
    fingerAt_.clear();
}

}  // namespace engine
