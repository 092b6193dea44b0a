#include "engine/platform/screen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {
// A portrait phone window on a desktop until the app says otherwise.
struct State {
    int width = 540;
    int height = 960;
    float dpi = 96;
    int refreshRate = 60;
    float top = 0, bottom = 0, left = 0, right = 0;
    ScreenOrientation reported = ScreenOrientation::Unknown;
} state;
}  // namespace

int Screen::width() {
    return state.width;
}
int Screen::height() {
    return state.height;
}
float Screen::dpi() {
    return state.dpi;
}

ScreenOrientation Screen::orientation() {
    if (state.reported != ScreenOrientation::Unknown) return state.reported;
    if (state.height > state.width) return ScreenOrientation::Portrait;
    if (state.width > state.height) return ScreenOrientation::LandscapeLeft;
    return ScreenOrientation::Unknown;
}

Rect Screen::safeArea() {
    // The insets were checked against the size they were set for; a smaller screen since then
    // shrinks the area to nothing rather than below it.
    const float w = std::max(0.0f, state.width - state.left - state.right);
    const float h = std::max(0.0f, state.height - state.top - state.bottom);
    return {std::min(state.left, float(state.width)), std::min(state.bottom, float(state.height)), w, h};
}

Resolution Screen::currentResolution() {
    return {state.width, state.height, state.refreshRate};
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument(
            fmt::format("screen size {}x{}: both sides must be from 1 to {}", width, height, kMaxSide));
    state.width = width;
    state.height = height;
}

void Screen::SetDpi(float dpi) {
    if (!(dpi > 0) || !std::isfinite(dpi))
        throw std::invalid_argument(fmt::format("screen dpi {} must be positive", dpi));
    state.dpi = dpi;
}

void Screen::SetRefreshRate(int hz) {
    if (hz <= 0) throw std::invalid_argument(fmt::format("refresh rate {} Hz must be positive", hz));
    state.refreshRate = hz;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    state.reported = orientation;
}

void Screen::SetSafeAreaInsets(float top, float bottom, float left, float right) {
    for (float inset : {top, bottom, left, right})
        if (!(inset >= 0) || !std::isfinite(inset))
            throw std::invalid_argument(fmt::format("safe area inset {} must be a number >= 0", inset));
    if (top + bottom >= state.height || left + right >= state.width)
        throw std::invalid_argument(
            fmt::format("safe area insets {},{},{},{} leave nothing of a {}x{} screen", top, bottom, left,
                        right, state.width, state.height));
    state.top = top;
    state.bottom = bottom;
    state.left = left;
    state.right = right;
}

}  // namespace engine
