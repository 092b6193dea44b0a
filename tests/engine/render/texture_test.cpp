// Tests: engine/render/texture.cpp
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Checks when a `Texture2D` built from a painting function runs it, and when it drops or keeps the
// result. The lambdas count their runs, so a test can tell a cached image from a repainted one.
// Size and pixels given through the constructor or `SetPixels` follow different rules from painted
// ones, and both kinds are covered.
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
    // This second request must reuse the first painting, or the count below would be 2.
    EXPECT_EQ(texture.pixels().rgba, pixels.rgba);
    EXPECT_EQ(painted, 1);
    EXPECT_TRUE(texture.painted());
    EXPECT_EQ(pixels.rgba[0], 255);
    // RGB24 carries no alpha, so the painted 0.5 is read back as fully opaque.
    EXPECT_EQ(pixels.rgba[3], 255);  // kept as its format says, like pixels given at once
    EXPECT_EQ(texture.version(), 1u);
}

// Released pixels are painted again when asked for; pixels given as an image, or set over a
// painting, have nothing to come back from and stay.
TEST(Texture2D, ReleasedPixelsOfAPaintingComeBackTheSameAndGivenOnesStay) {
    int painted = 0;
    const Texture2D texture(2, 2, [&] {
        ++painted;
        return Image(2, 2, Color(0, 1, 0, 1));
    });
    // A copy, not a reference, so the comparison still has the first painting's bytes after the
    // release.
    const std::vector<uint8_t> first = texture.pixels().rgba;
    texture.ReleasePixels();
    EXPECT_FALSE(texture.painted());
    EXPECT_EQ(texture.pixels().rgba, first);
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(texture.version(), 1u);  // the same picture, so nothing to upload again

    const Texture2D given(Image(2, 1, colors::white));
    Texture2D overPainting(2, 2, [] { return Image(2, 2); });
    overPainting.SetPixels(Image(1, 1, colors::white));
    for (const Texture2D* kept : std::vector<const Texture2D*>{&given, &overPainting}) {
        kept->ReleasePixels();
        EXPECT_TRUE(kept->painted());
        EXPECT_EQ(kept->pixels().pixel(0, 0), colors::white);
    }
}

TEST(Texture2D, PixelsSetBeforeThePaintingReplaceIt) {
    int painted = 0;
    Texture2D texture(2, 2, [&] {
        ++painted;
        return Image(2, 2);
    });
    // The new image is 4 by 1 although the texture was declared 2 by 2: the size check binds
    // paintings, not images that are set.
    texture.SetPixels(Image(4, 1, colors::white));
    EXPECT_EQ(texture.pixels().width, 4);
    EXPECT_EQ(painted, 0);
}

TEST(Texture2D, APaintingOfAnotherSizeOrNoneIsRefused) {
    // Construction succeeds here, since the mismatch can only show once the function has run.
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
