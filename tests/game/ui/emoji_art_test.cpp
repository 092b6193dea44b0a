// Tests: game/ui/emoji_art.cpp
#include "game/ui/emoji_art.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace game {
namespace {

// Draws each named emoji at 64 pixels and checks its size, its clear corners, a solid point inside
// the disc and that no two pictures are alike, then that an unknown name throws.
TEST(EmojiArtTest, EveryFaceIsRoundOpaqueAndUnlikeTheOthers) {
    std::vector<engine::Image> faces;
    for (std::string_view name : EmojiNames()) {
        engine::Image face = DrawEmoji(name, 64);
        ASSERT_EQ(face.width, 64);
        ASSERT_EQ(face.height, 64);
        EXPECT_EQ(face.pixel(0, 0).w, 0) << name;  // transparent outside the disc
        EXPECT_EQ(face.pixel(63, 63).w, 0) << name;
        EXPECT_EQ(face.pixel(32, 10).w, 1) << name;  // solid face
        // Comparing with the faces drawn so far covers each pair once.
        for (const engine::Image& other : faces) EXPECT_NE(face.rgba, other.rgba) << name;
        faces.push_back(std::move(face));
    }
    // Adding or removing a face means changing this count.
    EXPECT_EQ(faces.size(), 8u);
    EXPECT_THROW(DrawEmoji("wink"), std::invalid_argument);
}

}  // namespace
}  // namespace game
