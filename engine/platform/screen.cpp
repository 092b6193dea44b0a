/*
 * Holds the screen's size, density, refresh rate, orientation and safe-area insets, and checks the
 * numbers as they are set so that readers need not. Insets are checked against the size of that
 * moment, so SetSize should come before SetSafeAreaInsets.
 */
#include "engine/platform/screen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

int Screen::width() const {
    return width_;
}
int Screen::height() const {
    return height_;
}
float Screen::dpi() const {
    return dpi_;
}

ScreenOrientation Screen::orientation() const {
    // A reported orientation wins over the aspect, even when the two disagree.
    if (reported_ != ScreenOrientation::Unknown) return reported_;
    if (height_ > width_) return ScreenOrientation::Portrait;
    if (width_ > height_) return ScreenOrientation::LandscapeLeft;
    return ScreenOrientation::Unknown;
}

Rect Screen::safeArea() const {
    // The insets were checked against the size they were set for; a smaller screen since then
    // shrinks the area to nothing rather than below it.
    const float w = std::max(0.0f, width_ - left_ - right_);
    // With insets of 500 and 400 set at height 960, a later height of 800 gives 800 - 500 - 400 =
    // -100, held at 0.
    const float h = std::max(0.0f, height_ - top_ - bottom_);
    return {std::min(left_, float(width_)), std::min(bottom_, float(height_)), w, h};
}

Resolution Screen::currentResolution() const {
    return {width_, height_, refreshRate_};
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument(
            fmt::format("screen size {}x{}: both sides must be from 1 to {}", width, height, kMaxSide));
    width_ = width;
    height_ = height;
}

void Screen::SetDpi(float dpi) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!(dpi > 0) || !std::isfinite(dpi))
        throw std::invalid_argument(fmt::format("screen dpi {} must be positive", dpi));
    dpi_ = dpi;
}

void Screen::SetRefreshRate(int hz) {
    if (hz <= 0) throw std::invalid_argument(fmt::format("refresh rate {} Hz must be positive", hz));
    refreshRate_ = hz;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    reported_ = orientation;
}

void Screen::SetSafeAreaInsets(float top, float bottom, float left, float right) {
    for (float inset : {top, bottom, left, right})
        if (!(inset >= 0) || !std::isfinite(inset))
            throw std::invalid_argument(fmt::format("safe area inset {} must be a number >= 0", inset));
    // Insets that exactly meet are refused as well: 500 and 460 on a height of 960 leave no row.
    // All checks come before the first assignment, so a throw leaves the old insets in place.
    if (top + bottom >= height_ || left + right >= width_)
        throw std::invalid_argument(
            fmt::format("safe area insets {},{},{},{} leave nothing of a {}x{} screen", top, bottom, left,
                        right, width_, height_));
    top_ = top;
    bottom_ = bottom;
    left_ = left;
    right_ = right;
}

}  // namespace engine
