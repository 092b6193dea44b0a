#pragma once
// The root of a widget tree. Widgets are laid out in reference units (a 1080 x 1920 portrait
// screen by default) and the canvas scales them to the screen:
//   scale = 2 ^ lerp(log2(width / referenceWidth), log2(height / referenceHeight), matchWidthOrHeight)
// so 0 keeps the reference width across the screen (taller phones get a taller canvas), 1 keeps
// the reference height, and values between blend the two evenly in log space.
// A screen wider than tall (a desktop window) shows the canvas in a centred column of the
// reference aspect, with bars on both sides; widgets neither draw nor take touches outside it.
// The canvas follows the screen at the start of each frame (and whenever Fit is called).
//
// Canvases sit on root objects. Several draw in sortingOrder (then the order they were enabled);
// inside one, a later sibling draws over an earlier one and over its children.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class RectTransform;

class Canvas final : public Component {
  public:
    Vec2 referenceResolution() const { return referenceResolution_; }
    // Both sides must be positive; throws std::invalid_argument otherwise.
    void setReferenceResolution(Vec2 size);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);  // limited to 0..1
    bool letterbox() const { return letterbox_; }
    void setLetterbox(bool on) { letterbox_ = on; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    // Screen pixels per reference unit, the canvas's area on the screen, and its size in
    // reference units (area size / scale), as of the last Fit.
    float scaleFactor() const { return scale_; }
    Rect screenArea() const { return area_; }
    Vec2 size() const;

    // Lays the canvas over a screen of that many pixels.
    void Fit(Vec2 screenSize);

    RectTransform& rectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0;
    bool letterbox_ = true;
    int sortingOrder_ = 0;
    float scale_ = 1;
    Rect area_;
};

// A root object with a Canvas (and its RectTransform), fitted to the current screen.
Canvas& CreateCanvas(std::string name = "Canvas");

}  // namespace engine::ui
