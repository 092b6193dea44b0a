#pragma once
// Keeps the whole 1080 x 1920 reference layout on screen whatever the window's shape: on screens
// narrower than the reference aspect the canvas keeps the reference width (and grows taller), on
// wider ones it keeps the reference height (and grows wider), so nothing anchored to an edge is
// pushed off or squeezed together. Screens wider than tall get the canvas's own letterbox.

#include "engine/core/component.h"

namespace game {

class PortraitCanvasFit : public engine::Component {
  public:
    void Awake() override { Fit(); }
    // The canvas reads its match at the start of each frame; a resize is followed a frame later.
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace game
