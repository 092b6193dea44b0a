#pragma once
// Pictures drawn from signed distances: a picture is layers of shapes, each a colour where its
// shape is <= 0, later layers over earlier ones, smoothed by sampling each pixel 4 x 4 times.
//
// Shapes live in a square of unit height (y down, x from 0 to the aspect ratio) and must be
// distances, or bounds that change by at most kMaxSlope per unit moved: the painter samples a
// pixel once where no edge can cross it, which is what keeps drawing cheap.

#include <functional>
#include <span>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace content::ui {

using Shape = std::function<float(engine::Vec2)>;

struct Layer {
    Shape shape;
    engine::Color color;
};

inline constexpr int kSamplesPerSide = 4;
inline constexpr float kMaxSlope = 1.25f;

// Where sample (sx, sy) of pixel (x, y) falls, in shape space.
inline engine::Vec2 SamplePoint(int x, int y, int sx, int sy, int height) {
    return {(x + (sx + 0.5f) / kSamplesPerSide) / height, (y + (sy + 0.5f) / kSamplesPerSide) / height};
}

// Stored unpremultiplied: the colour of what covers a pixel, and how much of it.
engine::Image PaintShapes(int width, int height, std::span<const Layer> layers);
using Painter = engine::Image (*)(int width, int height, std::span<const Layer> layers);

// Exact signed distances, negative inside.
float Box(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 half, float radius);  // rounded corners
float Segment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float half);        // a capsule
float Triangle(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);

}  // namespace content::ui
