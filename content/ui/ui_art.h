#pragma once
// The interface's pictures, drawn by code in white (widgets tint them): a rounded box for sliced
// panels and buttons, a disc, a tick badge, a two-way arrow, a person, the tutorial hand's
// touch marks and the sound switch's speaker. Edges are smoothed by sampling each pixel 4 x 4 times.

#include "engine/ui/image.h"

namespace content::ui {

struct UiArt {
    engine::ui::Sprite rounded;  // sliced: corners keep their radius at any size
    engine::ui::Sprite disc;
    engine::ui::Sprite tick;  // a green disc with a white check
    engine::ui::Sprite arrowTwoWays;
    engine::ui::Sprite person;
    engine::ui::Sprite touchUp;       // a ring: the finger lifted
    engine::ui::Sprite touchPressed;  // a ring round a dot: the finger down
    engine::ui::Sprite speaker;       // with sound waves: the sound is on
    engine::ui::Sprite speakerOff;    // crossed out

    // Draws every picture; cheap (a few small images).
    static UiArt Draw();
};

}  // namespace content::ui
