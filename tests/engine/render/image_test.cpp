#include "engine/render/image.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

Image FromValues(int width, int height, std::initializer_list<uint8_t> reds) {
    Image image(width, height);
    size_t i = 0;
    for (uint8_t r : reds) image.rgba[i++ * 4] = r;
    return image;
}

std::vector<uint8_t> Reds(const Image& image) {
    std::vector<uint8_t> reds;
    for (size_t i = 0; i < image.rgba.size(); i += 4) reds.push_back(image.rgba[i]);
    return reds;
}

// Mip levels: each pixel the rounded mean of the 2 x 2 below it; a side of 1 stays 1, and an odd
// last row or column is not read.
TEST(ImageHalved, EachPixelIsTheMeanOfTheTwoByTwoItCovers) {
    struct Case {
        const char* name;
        Image source;
        int width, height;
        std::vector<uint8_t> reds;
    };
    const Case cases[] = {
        {"4x2", FromValues(4, 2, {0, 4, 8, 12, 8, 12, 255, 255}), 2, 1, {6, 133}},
        {"rounds to nearest", FromValues(2, 2, {0, 1, 1, 1}), 1, 1, {1}},
        {"3x3 leaves out the last row and column",
         FromValues(3, 3, {10, 20, 99, 30, 40, 99, 99, 99, 99}),
         1,
         1,
         {25}},
        {"1x4 halves only the height", FromValues(1, 4, {0, 100, 200, 250}), 1, 2, {50, 225}},
        {"1x1 stays", FromValues(1, 1, {77}), 1, 1, {77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image half = c.source.Halved();
        EXPECT_EQ(half.width, c.width);
        EXPECT_EQ(half.height, c.height);
        EXPECT_EQ(Reds(half), c.reds);
    }
}

TEST(ImageHalved, EveryChannelIsAveragedOnItsOwn) {
    Image image(2, 1);
    image.rgba = {255, 0, 10, 255, 0, 255, 20, 0};
    EXPECT_EQ(image.Halved().rgba, (std::vector<uint8_t>{128, 128, 15, 128}));
}

}  // namespace
}  // namespace engine
