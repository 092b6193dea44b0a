#pragma once
// The interface's pictures, drawn by code in white (widgets tint them): a rounded box for sliced
// panels and buttons, a disc, a tick badge, a two-way arrow, a person, the stick's ring, the
// tutorial hand and the sound switch's speaker.

#include "content/ui/shape_paint.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace content::ui {

// Where the pressing hand's fingertip touches, in its picture (0..1, y down).
inline constexpr engine::Vec2 kHandFingertip{0.381f, 0.26f};

struct UiArt {
    engine::ui::Sprite rounded;  // sliced: corners keep their radius at any size
    engine::ui::Sprite disc;
    engine::ui::Sprite tick;  // a green disc with a white check
    engine::ui::Sprite arrowTwoWays;
    engine::ui::Sprite person;
    engine::ui::Sprite touchUp;  // a ring: the stick's base under the finger
    // The tutorial hand, pointing up: lifted, and pressing (its fingertip on kHandFingertip, with
    // ripples round it).
    engine::ui::Sprite handUp;
    engine::ui::Sprite handPressing;
    engine::ui::Sprite speaker;     // with sound waves: the sound is on
    engine::ui::Sprite speakerOff;  // crossed out

    // Made once per process, on first use, each picture painted when first shown; textures are
    // shared by every scene that shows them.
    static const UiArt& Shared();
    // The rounded box alone, for the start-up screen, which shows nothing else: its first frame
    // does not wait for every picture.
    static const engine::ui::Sprite& SharedRounded();
    // Every picture anew, to be painted with `paint`.
    static UiArt Draw(Painter paint = PaintShapes);
};

}  // namespace content::ui
