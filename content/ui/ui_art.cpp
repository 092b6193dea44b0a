#include "content/ui/ui_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace content::ui {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Signed distance to a shape in a unit square (y down), negative inside.
using Shape = std::function<float(Vec2)>;

float Box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Segment(Vec2 p, Vec2 a, Vec2 b, float half) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t) - half;
}
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Inside when on the same side of all three edges (points on an edge count as inside).
    auto side = [&](Vec2 u, Vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    const bool inside = (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    const float edge = std::min({Segment(p, a, b, 0), Segment(p, b, c, 0), Segment(p, c, a, 0)});
    return inside ? -edge : std::max(edge, 1e-9f);
}

// A hand seen from its back, index finger up, the other fingers curled into the palm and the thumb
// out to the left. It is drawn at 85 % round the bottom middle, leaving room above the fingertip
// for the ripples; `lower` moves it down, onto the point it presses.
constexpr float kHandScale = 0.85f;
Vec2 HandSpace(Vec2 p, float lower) {
    p.y -= lower;
    return (p - Vec2(0.5f, 1)) / kHandScale + Vec2(0.5f, 1);
}
// Distances measured in the hand's space run long by this much.
constexpr float kHandStretch = 1 / kHandScale;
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

// A shape's distance changes by at most `stretch` times the distance moved (1 for true distances;
// more for shapes drawn in a scaled space), which tells Paint where an edge cannot be.
struct Layer {
    Shape shape;
    Color color;
    float stretch = 1;
};

enum class Cover { None, All, Edge };

// Whether a layer covers every point within `reach` of `centre`, none of them, or has its edge there.
Cover CoverOf(const Layer& layer, Vec2 centre, float reach) {
    const float d = layer.shape(centre);
    if (std::abs(d) <= reach * layer.stretch) return Cover::Edge;
    return d < 0 ? Cover::All : Cover::None;
}

// A picture is drawn in a space of unit height and `aspect` wide (y down) into a texture of
// powers of two with mipmaps: then every picture samples alike, so software drivers draw the whole
// interface with one compiled shader, and icons drawn small stay smooth.
struct Canvas {
    int width, height;  // pixels
    float aspect = 0;   // the picture's width over its height; 0: the texture's
};

// Each pixel is the average of 4 x 4 samples, each taking the colour of the last layer that covers
// it. Only the layers with an edge near a pixel are sampled there: blocks of 8 x 8 pixels, then
// pixels, are first tested at their centres.
engine::ui::Sprite Paint(Canvas canvas, std::initializer_list<Layer> layers, engine::Vec4 border = {}) {
    const int width = canvas.width, height = canvas.height;
    engine::Image image(width, height);
    constexpr int kSamples = 4, kBlock = 8;
    // A pixel is 1 / height high in the picture and `across` times that wide.
    const float across = canvas.aspect > 0 ? canvas.aspect * height / width : 1.0f;
    const float unit = std::max(across, 1.0f) / static_cast<float>(height);
    // How far samples lie from their pixel's centre, and pixel centres from their block's (a
    // little more, for rounding).
    const float sampleReach = 1.01f * std::sqrt(2.0f) * (0.5f - 0.5f / kSamples) * unit + 1e-6f;
    const float blockReach = sampleReach + 1.01f * std::sqrt(2.0f) * (kBlock - 1) * 0.5f * unit;
    const size_t count = layers.size();
    std::vector<Cover> blockCover(count), cover(count);
    Color lastBase(-1), lastPixel(0);  // most pixels are covered by one layer or none, like the last
    for (int by = 0; by < height; by += kBlock)
        for (int bx = 0; bx < width; bx += kBlock) {
            const int x1 = std::min(bx + kBlock, width), y1 = std::min(by + kBlock, height);
            const Vec2 blockCentre(0.5f * static_cast<float>(bx + x1) / height * across,
                                   0.5f * static_cast<float>(by + y1) / height);

            for (size_t i = 0; i < count; ++i)
                blockCover[i] = CoverOf(layers.begin()[i], blockCentre, blockReach);
            for (int y = by; y < y1; ++y)
                for (int x = bx; x < x1; ++x) {
                    const Vec2 centre((x + 0.5f) / height * across, (y + 0.5f) / height);
                    // Samples need only the layers with an edge here above the last that covers all.
                    size_t first = 0;
                    Color base(0);
                    bool edged = false;
                    for (size_t i = 0; i < count; ++i) {
                        cover[i] = blockCover[i] == Cover::Edge
                                       ? CoverOf(layers.begin()[i], centre, sampleReach)
                                       : blockCover[i];
                        if (cover[i] == Cover::All) {
                            first = i + 1;
                            base = layers.begin()[i].color;
                            edged = false;
                        } else if (cover[i] == Cover::Edge) {
                            edged = true;
                        }
                    }
                    if (!edged && base == lastBase) {
                        image.setPixel(x, y, lastPixel);
                        continue;
                    }
                    Color sum(0);
                    for (int sy = 0; sy < kSamples; ++sy)
                        for (int sx = 0; sx < kSamples; ++sx) {
                            Color c = base;
                            const Vec2 p((x + (sx + 0.5f) / kSamples) / height * across,
                                         (y + (sy + 0.5f) / kSamples) / height);
                            for (size_t k = first; edged && k < count; ++k)
                                if (cover[k] == Cover::Edge && layers.begin()[k].shape(p) <= 0)
                                    c = layers.begin()[k].color;
                            sum += Color(Vec3(c) * c.w, c.w);
                        }
                    sum /= static_cast<float>(kSamples * kSamples);
                    // Stored unpremultiplied: the colour of what covers the pixel, and how much of it.
                    const Color pixel = sum.w > 0 ? Color(Vec3(sum) / sum.w, sum.w) : Color(1, 1, 1, 0);
                    image.setPixel(x, y, pixel);
                    if (!edged) {
                        lastBase = base;
                        lastPixel = pixel;
                    }
                }
        }
    engine::ui::Sprite sprite;
    sprite.texture = std::make_shared<engine::Texture2D>(std::move(image), true);
    sprite.border = border;
    return sprite;
}

UiArt DrawArt() {
    const Color white(1);
    UiArt art;
    // 96 units with a 40-unit radius; slicing at 44 keeps the curve whole in the corners. The
    // texture holds the 96 units in 128 pixels.
    constexpr float kRoundedPixels = 128.0f / 96;
    art.rounded =
        Paint({128, 128}, {{[](Vec2 p) { return Box(p, Vec2(0.5f), Vec2(0.5f), 40.0f / 96); }, white}},
              engine::Vec4(44 * kRoundedPixels));
    art.rounded.pixelsPerUnit = kRoundedPixels;
    art.disc = Paint({128, 128}, {{[](Vec2 p) { return glm::distance(p, Vec2(0.5f)) - 0.48f; }, white}});
    art.tick =
        Paint({128, 128},
              {{[](Vec2 p) { return glm::distance(p, Vec2(0.5f)) - 0.48f; }, Color(0.22f, 0.78f, 0.42f, 1)},
               {[](Vec2 p) {
                    return std::min(Segment(p, {0.27f, 0.52f}, {0.43f, 0.68f}, 0.06f),
                                    Segment(p, {0.43f, 0.68f}, {0.74f, 0.34f}, 0.06f));
                },
                white}});
    // Two and a half times as wide as tall: a shaft with a head at each end.
    art.arrowTwoWays = Paint(
        {256, 128, 2.5f}, {{[](Vec2 p) {
                                const float shaft = Box(p, {1.25f, 0.5f}, {0.8f, 0.09f}, 0.0f);
                                const float left = Triangle(p, {0.02f, 0.5f}, {0.5f, 0.08f}, {0.5f, 0.92f});
                                const float right = Triangle(p, {2.48f, 0.5f}, {2.0f, 0.08f}, {2.0f, 0.92f});
                                return std::min({shaft, left, right});
                            },
                            white}});
    art.person = Paint({128, 128}, {{[](Vec2 p) {
                                         const float head = glm::distance(p, Vec2(0.5f, 0.3f)) - 0.19f;
                                         const float body = Box(p, {0.5f, 0.8f}, {0.33f, 0.2f}, 0.18f);
                                         return std::min(head, body);
                                     },
                                     white}});
    art.touchUp = Paint(
        {128, 128}, {{[](Vec2 p) { return std::abs(glm::distance(p, Vec2(0.5f)) - 0.4f) - 0.06f; }, white}});
    // Dark outlines keep the white hand readable over a pale course.
    const Color ink(0.16f, 0.18f, 0.27f, 1), skin(1, 0.96f, 0.9f, 1), nail(1, 0.82f, 0.8f, 1),
        sleeve(0.3f, 0.62f, 1.0f, 1);
    constexpr float kOutline = 0.03f, kPressed = 0.05f;
    art.handUp = Paint(
        {256, 256}, {{[](Vec2 p) { return std::min(Hand(p, 0), Cuff(p, 0)) - kOutline; }, ink, kHandStretch},
                     {[](Vec2 p) { return Hand(p, 0); }, skin, kHandStretch},
                     {[](Vec2 p) { return Nail(p, 0); }, nail, kHandStretch},
                     {[](Vec2 p) { return Cuff(p, 0); }, sleeve, kHandStretch}});
    const Vec2 tip = kHandFingertip;
    art.handPressing = Paint(
        {256, 256},
        {{[tip](Vec2 p) { return std::abs(glm::distance(p, tip) - 0.2f) - 0.022f; }, Color(1, 1, 1, 0.55f)},
         {[tip](Vec2 p) { return std::abs(glm::distance(p, tip) - 0.12f) - 0.025f; }, Color(1, 1, 1, 0.9f)},
         {[](Vec2 p) { return std::min(Hand(p, kPressed), Cuff(p, kPressed)) - kOutline; }, ink,
          kHandStretch},
         {[](Vec2 p) { return Hand(p, kPressed); }, skin, kHandStretch},
         {[](Vec2 p) { return Nail(p, kPressed); }, nail, kHandStretch},
         {[](Vec2 p) { return Cuff(p, kPressed); }, sleeve, kHandStretch}});
    // A speaker facing right: a box and its cone, then two arcs of sound or a cross.
    auto speaker = [](Vec2 p) {
        const float box = Box(p, {0.24f, 0.5f}, {0.08f, 0.12f}, 0.02f);
        const float cone = Triangle(p, {0.2f, 0.5f}, {0.5f, 0.18f}, {0.5f, 0.82f});
        return std::min(box, cone);
    };
    auto arc = [](Vec2 p, float radius) {
        const Vec2 d = p - Vec2(0.42f, 0.5f);
        const float ring = std::abs(glm::length(d) - radius) - 0.035f;
        // Only the part facing right: inside the wedge |y| < 1.1 x.
        const float wedge = (std::abs(d.y) - 1.1f * d.x) / std::sqrt(1 + 1.1f * 1.1f);
        return std::max(ring, wedge);
    };
    art.speaker = Paint({128, 128}, {{[=](Vec2 p) {
                                          return std::min({speaker(p), arc(p, 0.2f), arc(p, 0.33f)});
                                      },
                                      white}});
    art.speakerOff = Paint(
        {128, 128}, {{[=](Vec2 p) {
                          return std::min({speaker(p), Segment(p, {0.6f, 0.36f}, {0.86f, 0.64f}, 0.045f),
                                           Segment(p, {0.6f, 0.64f}, {0.86f, 0.36f}, 0.045f)});
                      },
                      white}});
    return art;
}

}  // namespace

const UiArt& UiArt::Shared() {
    struct Kept final : engine::Service {
        UiArt art = DrawArt();
    };
    return engine::Engine::current().service<Kept>().art;
}

}  // namespace content::ui
