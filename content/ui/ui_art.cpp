#include "content/ui/ui_art.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace content::ui {

namespace {

using engine::Color;
using engine::Vec2;

// A hand seen from its back, index finger up, the other fingers curled into the palm and the thumb
// out to the left. It is drawn at 85 % round the bottom middle, leaving room above the fingertip
// for the ripples; `lower` moves it down, onto the point it presses. Distances in hand space are
// 1 / 0.85 of the picture's, within kMaxSlope.
Vec2 HandSpace(Vec2 p, float lower) {
    constexpr float kScale = 0.85f;
    p.y -= lower;
    return (p - Vec2(0.5f, 1)) / kScale + Vec2(0.5f, 1);
}
float Hand(Vec2 p, float lower) {
    p = HandSpace(p, lower);
    const float index = Segment(p, {0.36f, 0.14f}, {0.36f, 0.52f}, 0.085f);
    const float palm = Box(p, {0.5f, 0.7f}, {0.21f, 0.17f}, 0.11f);
    const float knuckles = std::min({Segment(p, {0.5f, 0.5f}, {0.5f, 0.58f}, 0.07f),
                                     Segment(p, {0.63f, 0.52f}, {0.63f, 0.6f}, 0.065f),
                                     Segment(p, {0.74f, 0.56f}, {0.74f, 0.63f}, 0.058f)});
    const float thumb = Segment(p, {0.3f, 0.72f}, {0.16f, 0.55f}, 0.07f);
    return std::min({index, palm, knuckles, thumb});
}
float Cuff(Vec2 p, float lower) {
    p = HandSpace(p, lower);
    return Box(p, {0.52f, 0.93f}, {0.19f, 0.07f}, 0.03f);
}
float Nail(Vec2 p, float lower) {
    p = HandSpace(p, lower);
    return Box(p, {0.36f, 0.15f}, {0.045f, 0.05f}, 0.04f);
}

// Every picture is a power of two on each side, with mipmaps: then they all sample alike, so
// software drivers draw the whole interface with one compiled shader, and icons shown small stay
// smooth. Each is painted when first shown: the tutorial's hands and the stick wait for a level.
engine::ui::Sprite Picture(Painter paint, int width, int height, std::initializer_list<Layer> layers,
                           engine::Vec4 border = {}) {
    engine::ui::Sprite sprite;
    sprite.texture = std::make_shared<engine::Texture2D>(
        width, height,
        [paint, width, height, shapes = std::vector<Layer>(layers)] { return paint(width, height, shapes); },
        true);
    sprite.border = border;
    return sprite;
}

// 96 units with a 40-unit radius, in 128 pixels; slicing at 44 units keeps the curve whole in the
// corners.
engine::ui::Sprite Rounded(Painter paint) {
    constexpr float kRoundedPixels = 128.0f / 96;
    engine::ui::Sprite rounded = Picture(
        paint, 128, 128, {{[](Vec2 p) { return Box(p, Vec2(0.5f), Vec2(0.5f), 40.0f / 96); }, Color(1)}},
        engine::Vec4(44 * kRoundedPixels));
    rounded.pixelsPerUnit = kRoundedPixels;
    return rounded;
}

}  // namespace

const UiArt& UiArt::Shared() {
    static const UiArt art = Draw();
    return art;
}

const engine::ui::Sprite& UiArt::SharedRounded() {
    static const engine::ui::Sprite rounded = Rounded(PaintShapes);
    return rounded;
}

UiArt UiArt::Draw(Painter paint) {
    const Color white(1);
    UiArt art;
    art.rounded = Rounded(paint);
    art.disc =
        Picture(paint, 128, 128, {{[](Vec2 p) { return glm::distance(p, Vec2(0.5f)) - 0.48f; }, white}});
    art.tick =
        Picture(paint, 128, 128,
                {{[](Vec2 p) { return glm::distance(p, Vec2(0.5f)) - 0.48f; }, Color(0.22f, 0.78f, 0.42f, 1)},
                 {[](Vec2 p) {
                      return std::min(Segment(p, {0.27f, 0.52f}, {0.43f, 0.68f}, 0.06f),
                                      Segment(p, {0.43f, 0.68f}, {0.74f, 0.34f}, 0.06f));
                  },
                  white}});
    // Two and a half times as wide as tall: a shaft with a head at each end. Drawn squeezed to
    // twice as wide (distances stay within kMaxSlope); its 2.5 : 1 rectangle stretches it back.
    art.arrowTwoWays =
        Picture(paint, 256, 128,
                {{[](Vec2 p) {
                      p.x *= 1.25f;
                      const float shaft = Box(p, {1.25f, 0.5f}, {0.8f, 0.09f}, 0.0f);
                      const float left = Triangle(p, {0.02f, 0.5f}, {0.5f, 0.08f}, {0.5f, 0.92f});
                      const float right = Triangle(p, {2.48f, 0.5f}, {2.0f, 0.08f}, {2.0f, 0.92f});
                      return std::min({shaft, left, right});
                  },
                  white}});
    art.person = Picture(paint, 128, 128,
                         {{[](Vec2 p) {
                               const float head = glm::distance(p, Vec2(0.5f, 0.3f)) - 0.19f;
                               const float body = Box(p, {0.5f, 0.8f}, {0.33f, 0.2f}, 0.18f);
                               return std::min(head, body);
                           },
                           white}});
    art.touchUp =
        Picture(paint, 128, 128,
                {{[](Vec2 p) { return std::abs(glm::distance(p, Vec2(0.5f)) - 0.4f) - 0.06f; }, white}});
    // Dark outlines keep the white hand readable over a pale course.
    const Color ink(0.16f, 0.18f, 0.27f, 1), skin(1, 0.96f, 0.9f, 1), nail(1, 0.82f, 0.8f, 1),
        sleeve(0.3f, 0.62f, 1.0f, 1);
    constexpr float kOutline = 0.03f, kPressed = 0.05f;
    art.handUp = Picture(paint, 256, 256,
                         {{[](Vec2 p) { return std::min(Hand(p, 0), Cuff(p, 0)) - kOutline; }, ink},
                          {[](Vec2 p) { return Hand(p, 0); }, skin},
                          {[](Vec2 p) { return Nail(p, 0); }, nail},
                          {[](Vec2 p) { return Cuff(p, 0); }, sleeve}});
    const Vec2 tip = kHandFingertip;
    art.handPressing = Picture(
        paint, 256, 256,
        {{[tip](Vec2 p) { return std::abs(glm::distance(p, tip) - 0.2f) - 0.022f; }, Color(1, 1, 1, 0.55f)},
         {[tip](Vec2 p) { return std::abs(glm::distance(p, tip) - 0.12f) - 0.025f; }, Color(1, 1, 1, 0.9f)},
         {[](Vec2 p) { return std::min(Hand(p, kPressed), Cuff(p, kPressed)) - kOutline; }, ink},
         {[](Vec2 p) { return Hand(p, kPressed); }, skin},
         {[](Vec2 p) { return Nail(p, kPressed); }, nail},
         {[](Vec2 p) { return Cuff(p, kPressed); }, sleeve}});
    // A speaker facing right: a box and its cone, then two arcs of sound or a cross.
    auto speaker = [](Vec2 p) {
        const float box = Box(p, {0.24f, 0.5f}, {0.08f, 0.12f}, 0.02f);
        const float cone = Triangle(p, {0.2f, 0.5f}, {0.5f, 0.18f}, {0.5f, 0.82f});
        return std::min(box, cone);
    };
    auto arc = [](Vec2 p, float radius) {
        const Vec2 d = p - Vec2(0.42f, 0.5f);
        const float ring = std::abs(glm::length(d) - radius) - 0.035f;
        // Only the part facing right: the wedge |y| < 1.1 x, as a distance to its sides.
        const float wedge = (std::abs(d.y) - d.x * 1.1f) / std::sqrt(1 + 1.1f * 1.1f);
        return std::max(ring, wedge);
    };
    art.speaker = Picture(paint, 128, 128,
                          {{[=](Vec2 p) {
                                return std::min({speaker(p), arc(p, 0.2f), arc(p, 0.33f)});
                            },
                            white}});
    art.speakerOff =
        Picture(paint, 128, 128,
                {{[=](Vec2 p) {
                      return std::min({speaker(p), Segment(p, {0.6f, 0.36f}, {0.86f, 0.64f}, 0.045f),
                                       Segment(p, {0.6f, 0.64f}, {0.86f, 0.36f}, 0.045f)});
                  },
                  white}});
    return art;
}

}  // namespace content::ui
