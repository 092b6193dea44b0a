#pragma once
// What a web page's pointer events mean for the touch input, the browser's counterpart of
// SdlTouchTranslator (the fingers are kept as pointer_fingers.h says): positions in CSS pixels
// from the canvas's top-left become drawing-buffer pixels from the bottom-left, and hiding the
// page cancels every finger held. Kept free of the browser so that it is tested on the desktop.

#include "engine/core/math.h"
#include "engine/platform/pointer_fingers.h"
#include "engine/platform/touch_input.h"

namespace engine {

// The canvas's drawing-buffer size for `css` CSS pixels at `pixelRatio`, its short side scaled
// down to `maxShortSide` when longer: dense phone screens would cost several times the pixels
// for little to see. At least 1 x 1.
glm::ivec2 DrawingBufferSize(Vec2 css, float pixelRatio, int maxShortSide);

class PagePointerTranslator {
  public:
    using Phase = PointerFingers::Phase;

    void SetSizes(Vec2 cssSize, Vec2 pixels);
    void Touch(long identifier, Phase phase, Vec2 css, TouchInput& input);
    void Mouse(Phase phase, Vec2 css, TouchInput& input);  // the left button
    void CancelAll(TouchInput& input);

  private:
    Vec2 css_{1, 1};
    Vec2 pixels_{1, 1};
    PointerFingers fingers_;
};

}  // namespace engine
