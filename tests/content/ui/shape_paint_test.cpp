// Tests: content/ui/shape_paint.cpp, content/ui/ui_art.cpp
#include "content/ui/shape_paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/ui/ui_art.h"
#include "engine/render/texture.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// What the painter must give: every sample of every pixel evaluated.
engine::Image SampleEverywhere(int width, int height, std::span<const Layer> layers) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The sum holds colour already multiplied by alpha, so clear samples add nothing and
            // cannot darken the edge of a shape.
            Color sum(0);
            for (int sy = 0; sy < kSamplesPerSide; ++sy)
                for (int sx = 0; sx < kSamplesPerSide; ++sx) {
                    Color c(0);
                    // Layers do not blend within a sample: the last one whose shape is zero or
                    // less there replaces those before it, even if it is half transparent.
                    for (const Layer& l : layers)
                        if (l.shape(SamplePoint(x, y, sx, sy, height)) <= 0) c = l.color;
                    sum += Color(Vec3(c) * c.w, c.w);
                }
            sum /= static_cast<float>(kSamplesPerSide * kSamplesPerSide);
            // Dividing by alpha undoes the weighting. With half the samples opaque red the mean is
            // (0.5, 0, 0, 0.5), which is stored as (1, 0, 0, 0.5). A pixel no sample hits would
            // divide by zero, so it becomes clear white, and the painter must give that same white
            // because the comparison includes the colour of clear pixels.
            image.setPixel(x, y, sum.w > 0 ? Color(Vec3(sum) / sum.w, sum.w) : Color(1, 1, 1, 0));
        }
    return image;
}

// Counts pixels, not channels: a pixel differing in all four bytes adds one. It indexes b by the
// size of a, so both images must have the same dimensions.
int DifferentPixels(const engine::Image& a, const engine::Image& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        n += !std::equal(a.rgba.begin() + i, a.rgba.begin() + i + 4, b.rgba.begin() + i);
    return n;
}

TEST(ShapePaintTest, TheInterfacesPicturesAreWhatSamplingEveryPixelGives) {
    const UiArt fast = UiArt::Draw();
    const UiArt exact = UiArt::Draw(SampleEverywhere);
    // Pointers to members let one table read the same picture from both sets.
    const std::vector<std::pair<std::string, const engine::ui::Sprite UiArt::*>> pictures = {
        {"rounded", &UiArt::rounded}, {"disc", &UiArt::disc},
        {"tick", &UiArt::tick},       {"arrowTwoWays", &UiArt::arrowTwoWays},
        {"person", &UiArt::person},   {"touchUp", &UiArt::touchUp},
        {"handUp", &UiArt::handUp},   {"handPressing", &UiArt::handPressing},
        {"speaker", &UiArt::speaker}, {"speakerOff", &UiArt::speakerOff}};
    for (const auto& [name, field] : pictures) {
        // Painted when first shown, not when made.
        EXPECT_FALSE(static_cast<const engine::Texture2D&>(*(fast.*field).texture).painted()) << name;
        const auto& got = static_cast<const engine::Texture2D&>(*(fast.*field).texture).pixels();
        const auto& want = static_cast<const engine::Texture2D&>(*(exact.*field).texture).pixels();
        // These stop the test on a mismatch, because DifferentPixels would otherwise read past the
        // end of a smaller image.
        ASSERT_EQ(got.width, want.width) << name;
        ASSERT_EQ(got.height, want.height) << name;
        EXPECT_EQ(DifferentPixels(got, want), 0) << name;
    }
}

// Features thinner than a pixel, a shape as steep as shapes may be, and sizes that leave part
// tiles at the right and bottom edges.
TEST(ShapePaintTest, FineAndSteepShapesAtOddSizesAreSampledWherePixelsSeeThem) {
    const Color red(1, 0, 0, 1), blue(0, 0, 1, 0.5f);
    struct Case {
        std::string name;
        int width, height;
        std::vector<Layer> layers;
    };
    // The ring is 0.008 wide: 0.004 either side of a circle of radius 0.3. The steep disc
    // multiplies a distance, whose slope is 1, by kMaxSlope, and so sits exactly at the limit.
    const std::vector<Case> cases = {
        {"hairline ring",
         37,
         29,
         {{[](Vec2 p) { return std::abs(glm::distance(p, Vec2(0.6f, 0.5f)) - 0.3f) - 0.004f; }, red}}},
        {"speck smaller than a sample",
         13,
         11,
         {{[](Vec2 p) { return glm::distance(p, Vec2(0.52f, 0.47f)) - 0.01f; }, red}}},
        {"steep disc under a hairline",
         21,
         19,
         {{[](Vec2 p) { return kMaxSlope * (glm::distance(p, Vec2(0.5f)) - 0.33f); }, red},
          {[](Vec2 p) {
               return Segment(p, {0.1f, 0.9f}, {1.0f, 0.1f}, 0.003f);
           },
           blue}}},
        {"triangle",
         17,
         9,
         {{[](Vec2 p) {
               return Triangle(p, {0.1f, 0.1f}, {1.7f, 0.5f}, {0.3f, 0.95f});
           },
           blue}}},
    };
    for (const Case& c : cases) {
        const engine::Image got = PaintShapes(c.width, c.height, c.layers);
        const engine::Image want = SampleEverywhere(c.width, c.height, c.layers);
        EXPECT_EQ(DifferentPixels(got, want), 0) << c.name;
        int partlyCovered = 0;
        // Starting at 3 and stepping by 4 visits the alpha bytes alone.
        for (std::size_t i = 3; i < want.rgba.size(); i += 4)
            partlyCovered += want.rgba[i] > 0 && want.rgba[i] < 255;
        EXPECT_GT(partlyCovered, 0) << c.name << ": nothing for the shortcut to get wrong";
    }
}

}  // namespace
}  // namespace content::ui
