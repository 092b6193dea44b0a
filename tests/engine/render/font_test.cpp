// Tests: engine/render/font.cpp, engine/render/text_geometry.cpp
#include "engine/render/font.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/text_geometry.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

const Font& Sans() {
    return *Font::Default();
}

TEST(Font, MeasureScalesWithSizeAndTakesTheWidestLine) {
    const float one = Sans().Measure("Hopline", 1);
    EXPECT_GT(one, 2);
    EXPECT_LT(one, 5);
    EXPECT_NEAR(Sans().Measure("Hopline", 64), one * 64, 1e-3f);
    // The widest line is the middle one, so taking the first or the last line's width would fail.
    EXPECT_FLOAT_EQ(Sans().Measure("ab\nabcd\nabc", 10), Sans().Measure("abcd", 10));
    EXPECT_EQ(Sans().Measure("", 10), 0);
    EXPECT_GT(Font::DefaultBold()->Measure("Hopline", 1), one);
}

TEST(Font, KerningPullsPairsTogether) {
    // The margin of 0.01 keeps a mere rounding difference from passing as kerning.
    EXPECT_LT(Sans().Measure("AV", 1), Sans().Measure("A", 1) + Sans().Measure("V", 1) - 0.01f);
}

TEST(Font, DecodesUtf8AndDrawsUnknownCharactersAsReplacement) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), U"a\u00E9\u20AC");
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");  // cut short
    // The literal is split because "\xC3a" would be read as one long hex escape. The 'a' is no
    // continuation byte, so it survives as its own character after the replacement.
    EXPECT_EQ(DecodeUtf8("\xC3"
                         "a"),
              U"\uFFFDa");  // bad continuation
    EXPECT_TRUE(Sans().HasGlyph(U'\u00E9'));
    EXPECT_EQ(Sans().Layout("\u4E2D", 1).size(), 1u);  // not in the atlas: the replacement glyph
}

TEST(Font, LayoutAlignsLinesAboutTheOriginAndStacksThemDown) {
    const auto left = Sans().Layout("Hi\nthere", 10, TextAlignment::Left);
    const auto centre = Sans().Layout("Hi\nthere", 10, TextAlignment::Center);
    const auto right = Sans().Layout("Hi\nthere", 10, TextAlignment::Right);
    // Two glyphs and five; the line break yields none. Index 2 is therefore the "t" that starts
    // the second line.
    ASSERT_EQ(left.size(), 7u);
    EXPECT_GE(left[0].min.x, 0);
    EXPECT_LE(right.back().max.x, 0.01f);
    const float width = Sans().Measure("there", 10);
    // Centring moves a line left by half its own width, so the second line is compared using the
    // width of "there" alone.
    EXPECT_NEAR(centre[2].min.x - left[2].min.x, -width / 2, 1e-3f);
    EXPECT_NEAR(left[0].min.y - left[2].min.y, Sans().lineHeight(10),
                2);               // "H" and "t" sit on baselines a line apart
    EXPECT_LT(left[2].max.y, 0);  // the second line is below the first baseline
    // The glyph boxes point into the atlas the right way up: v grows with y.
    EXPECT_GT(left[0].uvMax.y, left[0].uvMin.y);
}

TEST(Font, AtlasHoldsCoverageInAlphaOverWhite) {
    const Image& atlas = Font::Default()->atlas()->pixels();
    int covered = 0;
    for (size_t i = 0; i < atlas.rgba.size(); i += 4) {
        ASSERT_EQ(atlas.rgba[i], 255);
        covered += atlas.rgba[i + 3] > 128;
    }
    EXPECT_GT(covered, 10000);
}

// Once uploaded, the atlas lets its pixels go; a lost context gets the same ones back.
TEST(Font, AnAtlasReleasedIsRasterisedAgainTheSame) {
    const std::shared_ptr<Font> font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const Texture2D& atlas = *font->atlas();
    const std::vector<uint8_t> first = atlas.pixels().rgba;
    atlas.ReleasePixels();
    EXPECT_FALSE(atlas.painted());
    EXPECT_TRUE(atlas.pixels().rgba == first);
}

// At the atlas's own em size a glyph's quad is as many layout units as its box has texels, in
// both directions (the atlas need not be square), and the box holds the glyph's ink.
TEST(Font, GlyphBoxesCoverTheirInkInTheAtlas) {
    for (const std::shared_ptr<Font>& font : {Font::Default(), Font::DefaultBold()}) {
        const Image& atlas = font->atlas()->pixels();
        for (const char* text : {"H", "W", "g", "\u0416", "\u00C9"}) {
            SCOPED_TRACE(text);
            const std::vector<GlyphQuad> quads = font->Layout(text, 64);
            ASSERT_EQ(quads.size(), 1u);
            const GlyphQuad& q = quads[0];
            const Vec2 texels = (q.uvMax - q.uvMin) * Vec2(atlas.width, atlas.height);
            EXPECT_NEAR(texels.x, q.max.x - q.min.x, 1.5f);
            EXPECT_NEAR(texels.y, q.max.y - q.min.y, 1.5f);
            // Rows run from the top of the image, v from its bottom.
            const int x0 = static_cast<int>(q.uvMin.x * atlas.width),
                      x1 = static_cast<int>(q.uvMax.x * atlas.width);
            const int y0 = static_cast<int>((1 - q.uvMax.y) * atlas.height);
            const int y1 = static_cast<int>((1 - q.uvMin.y) * atlas.height);
            int inked = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    inked += atlas.rgba[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3] > 128;
            EXPECT_GT(inked, (x1 - x0) * (y1 - y0) / 8);
        }
    }
}

TEST(TextGeometry, AnchorPutsThatPointOfTheBlockAtTheOrigin) {
    struct Case {
        TextAnchor anchor;
        Vec2 expectedCentre;  // of the glyph boxes, in units of the block's width and height
    };
    const Font& font = Sans();
    // With UpperLeft that corner sits at the origin, so the centre lies half a width to the right
    // and half a height down: (0.5, -0.5).
    for (auto [anchor, expected] :
         {Case{TextAnchor::MiddleCenter, {0, 0}}, Case{TextAnchor::UpperLeft, {0.5f, -0.5f}},
          Case{TextAnchor::LowerRight, {-0.5f, 0.5f}}}) {
        Mesh mesh;
        BuildTextMesh(mesh, font, "Name\nTag", 1, anchor, TextAlignment::Center, colors::white);
        // Seven glyphs, four and three, with two triangles each.
        ASSERT_EQ(mesh.triangleCount(), 14u);
        const Bounds b = mesh.bounds();
        const float width = font.Measure("Name\nTag", 1);
        // From the top of the first line to the bottom of the second, whose baseline is one line
        // height lower.
        const float height = font.ascent(1) - font.descent(1) + font.lineHeight(1);
        EXPECT_NEAR(b.center.x / width, expected.x, 0.05f);
        EXPECT_NEAR(b.center.y / height, expected.y, 0.08f);
    }
}

}  // namespace
}  // namespace engine
