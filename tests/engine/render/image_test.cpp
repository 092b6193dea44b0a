// Tests: engine/render/image.cpp
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace engine {
namespace {

// Gives "loaded" on success, which contains none of the texts searched for, so a file accepted by
// mistake fails the check.
std::string ErrorOf(const std::filesystem::path& file) {
    try {
        Image::LoadPng(file.string());
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "loaded";
}

TEST(Image, PngRoundTripKeepsEveryByte) {
    game::TempDir dir;
    Image image(3, 2, colors::clear);
    image.setPixel(0, 0, {1, 0, 0, 1});
    // 0.5 falls between two byte values, so the test compares the stored bytes of both images and
    // not the colours set here.
    image.setPixel(2, 1, {0, 0.5f, 1, 0.25f});
    const std::string file = (dir.path() / "pic.png").string();
    image.WritePng(file);
    const Image back = Image::LoadPng(file);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
}

// Refused before decoding: neither a huge file nor a small one claiming a huge picture gets a
// buffer of its own size.
TEST(Image, PngsTooLargeOrNotPicturesAreRefusedNamingTheFile) {
    game::TempDir dir;
    const auto huge = dir.path() / "huge.png";
    // resize_file needs an existing file, so an empty one is made first and then grown to one byte
    // over the limit.
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, Image::kMaxPngBytes + 1);  // sparse: costs no disk
    EXPECT_NE(ErrorOf(huge).find("bytes, more than"), std::string::npos) << ErrorOf(huge);

    // A PNG signature and a header chunk for 10,000 x 10,000 pixels, and nothing more.
    const auto claims = dir.path() / "claims.png";
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0,    0,    13,
                                    'I',  'H', 'D', 'R', 0,    0,    0x27, 0x10, 0,    0,    0x27, 0x10,
                                    8,    6,   0,   0,   0,    0,    0,    0,    0};
    // Binary mode keeps the line-end bytes of the signature as they are on platforms where text
    // mode would change them.
    std::ofstream(claims, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    EXPECT_NE(ErrorOf(claims).find("10000x10000 pixels"), std::string::npos) << ErrorOf(claims);

    const auto junk = dir.path() / "junk.png";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // ErrorOf opens it.
    std::ofstream(junk) << "not a picture";
    EXPECT_NE(ErrorOf(junk).find("junk.png"), std::string::npos);
    EXPECT_NE(ErrorOf(dir.path() / "missing.png").find("missing.png"), std::string::npos);
}


// The list must hold no more than width times height values, or the writes run past the buffer.
// Value number i goes to byte 4 * i, the red of pixel i.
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
    // In the 4x2 case the left block is 0, 4, 8, 12 with mean 6, and the right one 8, 12, 255, 255
    // with mean 132.5, rounded up to 133. In the 3x3 case only 10, 20, 30 and 40 count, giving 25;
    // the 99s would raise the result if they were read.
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
    // 255 and 0 average to 127.5, stored as 128. Colour is not weighted by alpha: the second pixel
    // is fully transparent, yet its green and blue count in full.
    EXPECT_EQ(image.Halved().rgba, (std::vector<uint8_t>{128, 128, 15, 128}));
}

}  // namespace
}  // namespace engine
