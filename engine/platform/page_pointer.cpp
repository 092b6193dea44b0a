/*
 * Scales canvas positions by the sizes last given to SetSizes and passes them to PointerFingers,
 * which decides what to post; until SetSizes runs, both sizes are 1 x 1.
 */
#include "engine/platform/page_pointer.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::ivec2 DrawingBufferSize(Vec2 css, float pixelRatio, int maxShortSide) {
    Vec2 pixels = css * std::max(pixelRatio, 0.01f);
    const float shortSide = std::min(pixels.x, pixels.y);
    // One factor for both sides keeps the aspect: 400 x 800 at ratio 3 is 1200 x 2400, and a limit
    // of 600 halves it to 600 x 1200.
    if (shortSide > static_cast<float>(maxShortSide)) pixels *= static_cast<float>(maxShortSide) / shortSide;
    return {std::max(1, static_cast<int>(std::lround(pixels.x))),
            std::max(1, static_cast<int>(std::lround(pixels.y)))};
}

void PagePointerTranslator::SetSizes(Vec2 cssSize, Vec2 pixels) {
    css_ = cssSize;
    pixels_ = pixels;
}

void PagePointerTranslator::Touch(long identifier, Phase phase, Vec2 css, TouchInput& input) {
    fingers_.Touch({0, identifier}, phase, PointsToPixels(css, css_, pixels_), 1, input);
}

void PagePointerTranslator::Mouse(Phase phase, Vec2 css, TouchInput& input) {
    fingers_.Mouse(phase, PointsToPixels(css, css_, pixels_), input);
}

void PagePointerTranslator::CancelAll(TouchInput& input) {
    fingers_.CancelAll(input);
}

}  // namespace engine
