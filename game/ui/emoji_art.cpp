/*
 * Pictures are built from shapes expressed as yes-or-no tests on a point, each paired with a
 * colour to form a layer. Small factories make the tests, Layers stacks them from back to front
 * for a given name, and DrawEmoji samples that stack for every pixel and averages the results into
 * colour and alpha. Coordinates are fractions of the image, so the same shapes serve any size.
 */
#include "game/ui/emoji_art.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

// Shapes live in a unit square with y running down, like the image rows.
using Coverage = std::function<bool(Vec2)>;
struct Layer {
    Coverage covers;
    Color color;
};

// The returned tests capture their arguments by value, as they outlive the call that made them.
Coverage Disc(Vec2 c, float r) {
    return [=](Vec2 p) { return glm::distance(p, c) <= r; };
}
Coverage Ring(Vec2 c, float r, float half) {
    return [=](Vec2 p) { return std::abs(glm::distance(p, c) - r) <= half; };
}
// Dividing by the radii turns the ellipse into a unit circle, so both radii must be non-zero.
Coverage Ellipse(Vec2 c, Vec2 radii) {
    return [=](Vec2 p) {
        const Vec2 d = (p - c) / radii;
        return glm::dot(d, d) <= 1;
    };
}
// A stroke along the circle around c between two angles in degrees (0 along +x, 90 downwards).
Coverage Arc(Vec2 c, float r, float from, float to, float half) {
    return [=](Vec2 p) {
        const Vec2 d = p - c;
        float a = std::atan2(d.y, d.x) * 180 / kPi;
        // atan2 gives -180 to 180, so negative angles are lifted to match callers that count up to
        // 360: straight up is -90 and becomes 270. An arc therefore cannot run across 0; from must
        // not exceed to.
        if (a < 0) a += 360;
        return a >= from && a <= to && std::abs(glm::length(d) - r) <= half;
    };
}
Coverage Segment(Vec2 a, Vec2 b, float half) {
    return [=](Vec2 p) {
        const Vec2 ab = b - a;
        // t is the nearest point's position along the stroke, 0 at a and 1 at b. Clamping it
        // rounds the ends off, and a and b must differ because the squared length is the divisor.
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::distance(p, a + ab * t) <= half;
    };
}
Coverage Polygon(std::vector<Vec2> points) {
    return [points = std::move(points)](Vec2 p) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 a = points[i], b = points[j];
            // Counts the edges crossed by a ray towards +x; an odd count means inside. Testing one
            // end with > against the other counts a shared corner once and skips level edges,
            // which would divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    };
}
Coverage Star(Vec2 c, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting at the top because y runs down, alternate between
        // the outer and inner radius.
        const float a = -kPi / 2 + i * kPi / 5;
        const float r = i % 2 ? inner : outer;
        points.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(points));
}
Coverage Both(Coverage a, Coverage b) {
    return [=](Vec2 p) { return a(p) && b(p); };
}

const Color kFace{1.0f, 0.83f, 0.23f, 1};
const Color kRim{0.91f, 0.64f, 0.09f, 1};
const Color kDeadFace{0.78f, 0.80f, 0.72f, 1};
const Color kDeadRim{0.55f, 0.58f, 0.50f, 1};
const Color kInk{0.23f, 0.16f, 0.10f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kRed{1.0f, 0.30f, 0.30f, 1};
const Color kBlue{0.30f, 0.72f, 1.0f, 1};
const Color kPink{1.0f, 0.50f, 0.62f, 1};

constexpr Vec2 kLeftEye{0.35f, 0.40f}, kRightEye{0.65f, 0.40f};
constexpr float kStroke = 0.022f;  // half the width of lines

std::vector<Layer> Face(Color face = kFace, Color rim = kRim) {
    // The larger disc lies behind, leaving a rim 0.04 wide around the face.
    return {{Disc({0.5f, 0.5f}, 0.47f), rim}, {Disc({0.5f, 0.5f}, 0.43f), face}};
}
void DotEyes(std::vector<Layer>& l, float r = 0.055f) {
    l.push_back({Ellipse(kLeftEye, {r, r * 1.3f}), kInk});
    l.push_back({Ellipse(kRightEye, {r, r * 1.3f}), kInk});
}
void Smile(std::vector<Layer>& l) {
    l.push_back({Arc({0.5f, 0.52f}, 0.24f, 25, 155, kStroke), kInk});
}

// Later layers cover earlier ones, so the face comes first. A known name always yields at least
// the face, which lets an empty result mean an unknown name. A new picture needs a branch here and
// an entry in EmojiNames.
std::vector<Layer> Layers(std::string_view name) {
    std::vector<Layer> l = name == "dead" ? Face(kDeadFace, kDeadRim) : Face();
    if (name == "smile") {
        DotEyes(l);
        Smile(l);
    } else if (name == "grin") {
        for (Vec2 eye : {kLeftEye, kRightEye})
            l.push_back({Arc(eye + Vec2(0, 0.04f), 0.07f, 200, 340, kStroke), kInk});
        const Vec2 c{0.5f, 0.57f};
        const Coverage lowerHalf = [=](Vec2 p) { return p.y >= c.y; };
        l.push_back({Both(Disc(c, 0.25f), lowerHalf), kInk});
        // The teeth are a strip from y 0.57 to 0.64 cut from a smaller disc, so the dark mouth
        // still shows at the sides and below.
        l.push_back({Both(Disc(c, 0.22f), [=](Vec2 p) { return p.y >= c.y && p.y <= c.y + 0.07f; }), kWhite});
    } else if (name == "star-eyes") {
        l.push_back({Star(kLeftEye, 0.12f, 0.05f), kRed});
        l.push_back({Star(kRightEye, 0.12f, 0.05f), kRed});
        Smile(l);
    } else if (name == "wow") {
        DotEyes(l, 0.065f);
        for (Vec2 eye : {kLeftEye, kRightEye})
            l.push_back({Arc(eye - Vec2(0, 0.06f), 0.08f, 220, 320, 0.016f), kInk});
        l.push_back({Ellipse({0.5f, 0.71f}, {0.08f, 0.11f}), kInk});
    } else if (name == "frown") {
        DotEyes(l);
        // Angles above 180 pick the upper part of the circle, so the stroke arches upwards, its
        // top at 0.88 - 0.22 = 0.66.
        l.push_back({Arc({0.5f, 0.88f}, 0.22f, 215, 325, kStroke), kInk});
    } else if (name == "sweat") {
        DotEyes(l);
        l.push_back({Segment({0.38f, 0.72f}, {0.62f, 0.69f}, kStroke), kInk});
        l.push_back({Disc({0.8f, 0.34f}, 0.06f), kBlue});
        // The triangle sits on the disc above to make a drop with its point up.
        l.push_back({Polygon({{0.8f, 0.2f}, {0.745f, 0.32f}, {0.855f, 0.32f}}), kBlue});
    } else if (name == "dizzy") {
        for (Vec2 eye : {kLeftEye, kRightEye}) {
            l.push_back({Ring(eye, 0.075f, 0.016f), kInk});
            l.push_back({Disc(eye, 0.025f), kInk});
        }
        // A wavy mouth: across its width of 0.28 the sine runs through 11.2 radians, a little
        // under two waves. Thickness is measured vertically.
        l.push_back({[](Vec2 p) {
                         return p.x >= 0.36f && p.x <= 0.64f &&
                                std::abs(p.y - (0.72f + 0.03f * std::sin((p.x - 0.36f) * 40))) <= kStroke;
                     },
                     kInk});
    } else if (name == "dead") {
        for (Vec2 eye : {kLeftEye, kRightEye}) {
            l.push_back({Segment(eye - Vec2(0.06f), eye + Vec2(0.06f), kStroke), kInk});
            l.push_back({Segment(eye + Vec2(-0.06f, 0.06f), eye + Vec2(0.06f, -0.06f), kStroke), kInk});
        }
        l.push_back({Segment({0.36f, 0.7f}, {0.64f, 0.7f}, kStroke), kInk});
        l.push_back({Both(Disc({0.57f, 0.72f}, 0.06f), [](Vec2 p) { return p.y > 0.7f; }), kPink});
    } else {
        return {};
    }
    return l;
}

}  // namespace

std::span<const std::string_view> EmojiNames() {
    static constexpr std::array<std::string_view, 8> kNames{"smile", "grin",  "star-eyes", "wow",
                                                            "frown", "sweat", "dizzy",     "dead"};
    return kNames;
}

engine::Image DrawEmoji(std::string_view name, int size) {
    // Both checks come before the image is created, so a bad request throws without drawing.
    if (size < 8) throw std::invalid_argument(fmt::format("emoji size {} is below 8 pixels", size));
    const std::vector<Layer> layers = Layers(name);
    if (layers.empty()) throw std::invalid_argument(fmt::format("no emoji is called \"{}\"", name));

    constexpr int kSamples = 4;
    engine::Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Premultiplied sum, so that edges blend into the transparent background cleanly.
            engine::Vec4 sum{0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid in the pixel, at offsets 0.125,
                    // 0.375, 0.625 and 0.875.
                    const Vec2 p{(x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size};
                    // Walks from the front layer back and stops at the first hit, so hidden layers
                    // add nothing to the sample.
                    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
                        if (layer->covers(p)) {
                            sum += engine::Vec4(engine::Vec3(layer->color), 1) * layer->color.w;
                            break;
                        }
                }
            sum /= float(kSamples * kSamples);
            // Dividing by the summed alpha restores the plain colour: 8 of 16 samples hit gives
            // alpha 0.5 at the shape's full colour. Pixels without a hit are set to clear,
            // avoiding a division by zero.
            image.setPixel(x, y, sum.w > 0 ? Color(engine::Vec3(sum) / sum.w, sum.w) : engine::colors::clear);
        }
    return image;
}

}  // namespace game
