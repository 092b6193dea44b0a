// Tests: engine/render/texture.cpp
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

TEST(Texture2D, APaintedTextureIsPaintedOnceWhenItsPixelsAreFirstAskedFor) {
    int painted = 0;
    const Texture2D texture(
        3, 2,
        [&] {
            ++painted;
            return Image(3, 2, Color(1, 0, 0, 0.5f));
        },
        false, TextureFormat::RGB24);
    EXPECT_EQ(painted, 0);
    EXPECT_FALSE(texture.painted());
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    const Image& pixels = texture.pixels();
    EXPECT_EQ(texture.pixels().rgba, pixels.rgba);
    EXPECT_EQ(painted, 1);
    EXPECT_TRUE(texture.painted());
    EXPECT_EQ(pixels.rgba[0], 255);
    EXPECT_EQ(pixels.rgba[3], 255);  // kept as its format says, like pixels given at once
    EXPECT_EQ(texture.version(), 1u);
}

TEST(Texture2D, PixelsSetBeforeThePaintingReplaceIt) {
    int painted = 0;
    Texture2D texture(2, 2, [&] {
        ++painted;
        return Image(2, 2);
    });
    texture.SetPixels(Image(4, 1, colors::white));
    EXPECT_EQ(texture.pixels().width, 4);
    EXPECT_EQ(painted, 0);
}

TEST(Texture2D, APaintingOfAnotherSizeOrNoneIsRefused) {
    const Texture2D wrong(4, 4, [] { return Image(4, 2); });
    try {
        wrong.pixels();
        ADD_FAILURE() << "a 4x2 painting taken for a 4x4 texture";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("painted 4x2 for a 4x4"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Texture2D(0, 4, [] { return Image(1, 1); }), std::invalid_argument);
    EXPECT_THROW(Texture2D(4, 4, std::function<Image()>{}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
