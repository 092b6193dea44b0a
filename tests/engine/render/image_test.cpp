#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "support/temp_dir.h"

namespace engine {
namespace {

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
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, Image::kMaxPngBytes + 1);  // sparse: costs no disk
    EXPECT_NE(ErrorOf(huge).find("bytes, more than"), std::string::npos) << ErrorOf(huge);

    // A PNG signature and a header chunk for 10,000 x 10,000 pixels, and nothing more.
    const auto claims = dir.path() / "claims.png";
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0,    0,    13,
                                    'I',  'H', 'D', 'R', 0,    0,    0x27, 0x10, 0,    0,    0x27, 0x10,
                                    8,    6,   0,   0,   0,    0,    0,    0,    0};
    std::ofstream(claims, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    EXPECT_NE(ErrorOf(claims).find("10000x10000 pixels"), std::string::npos) << ErrorOf(claims);

    const auto junk = dir.path() / "junk.png";
    std::ofstream(junk) << "not a picture";
    EXPECT_NE(ErrorOf(junk).find("junk.png"), std::string::npos);
    EXPECT_NE(ErrorOf(dir.path() / "missing.png").find("missing.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
