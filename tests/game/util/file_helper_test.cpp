// Tests: game/util/file_helper.cpp
#include "game/util/file_helper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "support/temp_dir.h"

namespace game {
namespace {

using FileHelper::Image;

// Round-trips an image through a PNG on disk and checks how the helper reports failure: a false or
// empty result for a bare file name or an absent file, an exception for malformed data.
TEST(FileHelper, SaveAndLoadPng) {
    TempDir dir;
    Image image(2, 1);
    // The half-transparent blue pixel must come back as 255 beside alpha 128, so colour may not be
    // multiplied by alpha on the way.
    image.rgba = {255, 0, 0, 255, 0, 0, 255, 128};
    const auto path = dir.path() / "shots" / "deep" / "pic.png";
    EXPECT_TRUE(FileHelper::SaveAsPNG(image, path));
    const auto loaded = FileHelper::LoadTextureFromPNG(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 2);
    EXPECT_EQ(loaded->height, 1);
    EXPECT_EQ(loaded->rgba, image.rgba);
}

TEST(FileHelper, FailuresAndMissingFiles) {
    TempDir dir;
    // A path with no directory part is refused, and nothing lands in the working directory.
    EXPECT_FALSE(FileHelper::SaveAsPNG(Image(1, 1), "bare.png"));
    EXPECT_FALSE(std::filesystem::exists("bare.png"));
    Image fewBytes(2, 2);
    fewBytes.rgba.resize(4);  // one pixel's bytes for four pixels
    EXPECT_THROW(FileHelper::SaveAsPNG(fewBytes, dir.path() / "bad.png"), std::invalid_argument);

    EXPECT_FALSE(FileHelper::LoadTextureFromPNG(dir.path() / "none.png").has_value());
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the load.
    std::ofstream(dir.path() / "junk.png") << "not a picture";
    EXPECT_THROW(FileHelper::LoadTextureFromPNG(dir.path() / "junk.png"), std::runtime_error);
}

}  // namespace
}  // namespace game
