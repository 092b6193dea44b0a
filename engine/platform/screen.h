#pragma once
// The screen the game draws on: size in pixels, density, orientation and the safe area (the part
// not covered by a notch or rounded corners). The window or the headless app sets it; on a desktop
// the orientation follows the aspect and the safe area comes from --safe-area. Positions are
// pixels with the origin at the bottom-left, as touches are. Each Engine has its own screen,
// a 540x960 portrait phone until told otherwise.

#include "engine/core/engine.h"
#include "engine/core/rect.h"

namespace engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;  // Hz
};

class Screen final : public Service {
  public:
    int width() const;
    int height() const;
    float dpi() const;
    // What the platform reported (SetOrientation), else from the aspect: Portrait when taller
    // than wide, LandscapeLeft when wider than tall, Unknown when square.
    ScreenOrientation orientation() const;
    // The screen minus the insets, never less than nothing.
    Rect safeArea() const;
    Resolution currentResolution() const;

    // Throws std::invalid_argument unless both are from 1 to kMaxSide: every reader divides by
    // them, and many multiply them by reference sizes or turn them into floats and back.
    static constexpr int kMaxSide = 16384;
    // The sides a window, a picture or a recorded screen may have: what a real display shows and
    // what the offscreen surface can allocate.
    static constexpr int kMinSurfaceSide = 16, kMaxSurfaceSide = 8192;
    void SetSize(int width, int height);
    void SetDpi(float dpi);  // throws unless positive
    void SetRefreshRate(int hz);
    // A platform that knows the device's orientation (a browser does) says so; Unknown goes back
    // to following the aspect.
    void SetOrientation(ScreenOrientation orientation);
    // Pixels cut off each edge. Throws on a negative inset or insets that leave no area on the
    // current screen.
    void SetSafeAreaInsets(float top, float bottom, float left, float right);

  private:
    int width_ = 540;
    int height_ = 960;
    float dpi_ = 96;
    int refreshRate_ = 60;
    float top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
    ScreenOrientation reported_ = ScreenOrientation::Unknown;
};

}  // namespace engine
