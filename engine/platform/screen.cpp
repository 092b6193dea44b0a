/*
 * Keeps the screen's state in the current Engine's Screen service, which the static calls reach
 * through Current(). Setters that can reject a value do so before storing, so a throw leaves the
 * old state in place. Insets are checked against the size of that moment, so the size has to be
 * set first; a later SetSize keeps the insets, and safeArea clamps the result.
 */
#include "engine/platform/screen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

Screen& Screen::Current() {
    return Engine::current().service<Screen>();
}

int Screen::width() {
    return Current().width_;
}
int Screen::height() {
    return Current().height_;
}
float Screen::dpi() {
    return Current().dpi_;
}

ScreenOrientation Screen::orientation() {
    const Screen& s = Current();
    if (s.reported_ != ScreenOrientation::Unknown) return s.reported_;
    if (s.height_ > s.width_) return ScreenOrientation::Portrait;
    if (s.width_ > s.height_) return ScreenOrientation::LandscapeLeft;
    return ScreenOrientation::Unknown;
}

Rect Screen::safeArea() {
    // The insets were checked against the size they were set for; a smaller screen since then
    // shrinks the area to nothing rather than below it.
    const Screen& s = Current();
    // Insets of 50 left and right, set at width 540, give 80 - 100 after a shrink to 80, which is
    // raised to 0.
    const float w = std::max(0.0f, s.width_ - s.left_ - s.right_);
    const float h = std::max(0.0f, s.height_ - s.top_ - s.bottom_);
    return {std::min(s.left_, float(s.width_)), std::min(s.bottom_, float(s.height_)), w, h};
}

Resolution Screen::currentResolution() {
    const Screen& s = Current();
    return {s.width_, s.height_, s.refreshRate_};
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument(
            fmt::format("screen size {}x{}: both sides must be from 1 to {}", width, height, kMaxSide));
    Screen& s = Current();
    s.width_ = width;
    s.height_ = height;
}

void Screen::SetDpi(float dpi) {
    // Negated so that NaN, which fails every ordering, is rejected too; infinity needs the second
    // test.
    if (!(dpi > 0) || !std::isfinite(dpi))
        throw std::invalid_argument(fmt::format("screen dpi {} must be positive", dpi));
    Current().dpi_ = dpi;
}

void Screen::SetRefreshRate(int hz) {
    if (hz <= 0) throw std::invalid_argument(fmt::format("refresh rate {} Hz must be positive", hz));
    Current().refreshRate_ = hz;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    Current().reported_ = orientation;
}

void Screen::SetSafeAreaInsets(float top, float bottom, float left, float right) {
    for (float inset : {top, bottom, left, right})
        if (!(inset >= 0) || !std::isfinite(inset))
            throw std::invalid_argument(fmt::format("safe area inset {} must be a number >= 0", inset));
    Screen& s = Current();
    // The sums count, not the single insets: 500 at the top and 460 at the bottom of a 960 high
    // screen are refused.
    if (top + bottom >= s.height_ || left + right >= s.width_)
        throw std::invalid_argument(
            fmt::format("safe area insets {},{},{},{} leave nothing of a {}x{} screen", top, bottom, left,
                        right, s.width_, s.height_));
    s.top_ = top;
    s.bottom_ = bottom;
    s.left_ = left;
    s.right_ = right;
}

}  // namespace engine
