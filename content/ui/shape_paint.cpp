#include "content/ui/shape_paint.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace content::ui {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

Color Premultiplied(Color c) {
    return Color(Vec3(c) * c.w, c.w);
}

Color Unpremultiplied(Color sum) {
    return sum.w > 0 ? Color(Vec3(sum) / sum.w, sum.w) : Color(1, 1, 1, 0);
}

// The colour one point takes: the last layer that covers it.
Color ColourAt(Vec2 p, std::span<const Layer> layers) {
    Color c(0);
    for (const Layer& l : layers)
        if (l.shape(p) <= 0) c = l.color;
    return c;
}

// The colour of every point within `reach` of `p`, or nothing when an edge may come that close.
std::optional<Color> Covering(Vec2 p, float reach, std::span<const Layer> layers) {
    Color c(0);
    for (const Layer& l : layers) {
        const float d = l.shape(p);
        if (std::abs(d) <= reach) return std::nullopt;
        if (d <= 0) c = l.color;
    }
    return c;
}

// A pixel whose samples all take `c`: summed as sampling sums them, so it is the same to the bit.
Color Solid(Color c) {
    Color sum(0);
    for (int i = 0; i < kSamplesPerSide * kSamplesPerSide; ++i) sum += Premultiplied(c);
    return Unpremultiplied(sum / static_cast<float>(kSamplesPerSide * kSamplesPerSide));
}

Color Sampled(int x, int y, int height, std::span<const Layer> layers) {
    Color sum(0);
    for (int sy = 0; sy < kSamplesPerSide; ++sy)
        for (int sx = 0; sx < kSamplesPerSide; ++sx)
            sum += Premultiplied(ColourAt(SamplePoint(x, y, sx, sy, height), layers));
    return Unpremultiplied(sum / static_cast<float>(kSamplesPerSide * kSamplesPerSide));
}

}  // namespace

engine::Image PaintShapes(int width, int height, std::span<const Layer> layers) {
    engine::Image image(width, height);
    const float h = static_cast<float>(height);
    // How far a shape's value can move from a block's centre to its farthest sample (the block's
    // half size in pixels, less the samples' inset), with a margin for rounding.
    auto reach = [&](int columns, int rows) {
        constexpr float inset = 0.5f / kSamplesPerSide;
        return kMaxSlope * glm::length(Vec2(columns * 0.5f - inset, rows * 0.5f - inset)) / h + 1e-4f;
    };
    // Tiles first, then pixels: most of a picture is well inside or outside every shape.
    constexpr int kTile = 8;
    const float pixelReach = reach(1, 1);
    for (int ty = 0; ty < height; ty += kTile)
        for (int tx = 0; tx < width; tx += kTile) {
            const int columns = std::min(kTile, width - tx), rows = std::min(kTile, height - ty);
            const Vec2 centre((tx + columns * 0.5f) / h, (ty + rows * 0.5f) / h);
            const std::optional<Color> tile = Covering(centre, reach(columns, rows), layers);
            const std::optional<Color> tileColour = tile ? std::optional(Solid(*tile)) : std::nullopt;
            for (int y = ty; y < ty + rows; ++y)
                for (int x = tx; x < tx + columns; ++x) {
                    if (tileColour) {
                        image.setPixel(x, y, *tileColour);
                        continue;
                    }
                    const std::optional<Color> pixel =
                        Covering(Vec2(x + 0.5f, y + 0.5f) / h, pixelReach, layers);
                    image.setPixel(x, y, pixel ? Solid(*pixel) : Sampled(x, y, height, layers));
                }
        }
    return image;
}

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
    // Inside when on the same side of all three edges, edges included.
    auto side = [&](Vec2 u, Vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    const bool inside = (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    const float edge = std::min({Segment(p, a, b, 0), Segment(p, b, c, 0), Segment(p, c, a, 0)});
    return inside ? -edge : edge;
}

}  // namespace content::ui
