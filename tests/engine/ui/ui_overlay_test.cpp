// Tests: engine/ui/ui_overlay.cpp, engine/render/screen_batch.cpp
#include "engine/ui/ui_overlay.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/font.h"
#include "engine/render/screen_batch.h"

namespace engine::ui {
namespace {

// Paints hand-made draw commands into a fresh ScreenBatch and checks the vertices that come out,
// without a canvas or a frame loop. TextIn supplies a text command laid out in kBox, each text
// test changes the fields it is about, and Paint boils the mesh down to bounds, line rows and a
// quad count. Y points up, so a rect's x and y are its lower left corner.
constexpr Rect kBox{100, 100, 400, 200};

DrawCommand TextIn(std::string text, TextAnchor alignment) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = std::move(text);
    c.rect = kBox;
    c.fontSize = 40;
    c.alignment = alignment;
    c.clip = {0, 0, 1080, 1920};
    return c;
}

struct Painted {
    Rect bounds;
    std::set<float> rows;  // distinct glyph bottoms, rounded: one per line of text
    size_t quads = 0;
};

Painted Paint(const DrawCommand& c) {
    ScreenBatch batch;
    PaintDrawList({c}, batch);
    const auto& v = batch.mesh().vertices();
    Painted p;
    p.quads = v.size() / 4;
    // Without this, a command that draws nothing would report bounds made of the 1e9 starting
    // values.
    if (v.empty()) return p;
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vertex& x : v) {
        lo = glm::min(lo, Vec2(x.position));
        hi = glm::max(hi, Vec2(x.position));
    }
    p.bounds = RectFromMinMax(lo, hi);
    // Reads the first vertex of each quad. Rounding to tens merges small differences within a
    // line: 252 and 254 both count as 250. A descender could add a row, so the texts whose rows
    // are counted have none.
    for (size_t i = 0; i < v.size(); i += 4) p.rows.insert(std::round(v[i].position.y / 10) * 10);
    return p;
}

struct AlignCase {
    TextAnchor alignment;
    float expectX, expectY;  // where the block's matching edge or centre lands
};

TEST(UiOverlayTest, AlignmentPlacesTheBlockInItsRect) {
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, kBox.x, kBox.y + kBox.height},
        {TextAnchor::MiddleCenter, kBox.x + kBox.width / 2, kBox.y + kBox.height / 2},
        {TextAnchor::LowerRight, kBox.x + kBox.width, kBox.y},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const Rect b = Paint(TextIn("Hop", c.alignment)).bounds;
        // Relies on TextAnchor counting left to right, then top to bottom, from zero: MiddleCenter
        // as 4 gives column 1, row 1, hence half the width and (2 - 1) * 0.5 of the height.
        const int column = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
        EXPECT_NEAR(b.x + b.width * column * 0.5f, c.expectX, 6);
        // Glyphs sit inside the line box, so allow for the space above and below the letters.
        EXPECT_NEAR(b.y + b.height * (2 - row) * 0.5f, c.expectY, 14);
        EXPECT_TRUE(RectContains(kBox, RectMin(b)) && RectContains(kBox, RectMax(b)));
    }
}

TEST(UiOverlayTest, SpacesEndingALineDoNotMoveItsAlignment) {
    for (TextAnchor alignment : {TextAnchor::MiddleCenter, TextAnchor::MiddleRight}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        const Rect plain = Paint(TextIn("Level", alignment)).bounds;
        // If the two spaces counted towards the line's width, the letters would shift left, by
        // half that extra when centred and all of it when right aligned.
        const Rect spaced = Paint(TextIn("Level  ", alignment)).bounds;
        EXPECT_NEAR(spaced.x, plain.x, 1e-3f);
        EXPECT_NEAR(spaced.width, plain.width, 1e-3f);
    }
    // Two centred lines share their middle.
    const Rect first = Paint(TextIn("Level ", TextAnchor::MiddleCenter)).bounds;
    EXPECT_NEAR(first.x + first.width / 2, kBox.x + kBox.width / 2, 1.5f);
}

TEST(UiOverlayTest, WrapsAtSpacesAndTruncatesBelowTheRect) {
    DrawCommand c = TextIn("one two three four", TextAnchor::UpperLeft);
    c.rect.width = 120;
    EXPECT_EQ(Paint(c).rows.size(), 4u);
    c.wrap = false;
    const Painted oneLine = Paint(c);
    EXPECT_EQ(oneLine.rows.size(), 1u);
    EXPECT_GT(oneLine.bounds.width, 120);
    c.wrap = true;
    c.truncate = true;
    // Room for one and a half lines: the first fits and the second would cross the bottom edge, so
    // it is dropped.
    c.rect.height = Font::Default()->lineHeight(40) * 1.5f;
    EXPECT_EQ(Paint(c).rows.size(), 1u);
    c.text = "first\nsecond";
    c.truncate = false;
    EXPECT_EQ(Paint(c).rows.size(), 2u);
}

TEST(UiOverlayTest, CaretAndScaleFollowTheWidget) {
    DrawCommand empty = TextIn("", TextAnchor::MiddleLeft);
    // The caret is a character index and a quad of its own, so even empty text paints one.
    empty.caret = 0;
    const Painted caret = Paint(empty);
    ASSERT_EQ(caret.quads, 1u);
    EXPECT_NEAR(caret.bounds.x, kBox.x, 1e-3f);

    DrawCommand word = TextIn("ab", TextAnchor::MiddleLeft);
    const float full = Paint(word).bounds.width;
    word.caret = 1;
    const Painted withCaret = Paint(word);
    EXPECT_EQ(withCaret.quads, 3u);
    EXPECT_NEAR(withCaret.bounds.width, full, 1e-3f);  // the caret sits between the letters

    word.caret = -1;
    // Scales about the screen's origin, which moves the word as well, so only its width is
    // compared.
    word.localToScreen = glm::scale(Mat4(1), Vec3(2, 2, 1));
    EXPECT_NEAR(Paint(word).bounds.width, 2 * full, 1e-2f);
}

TEST(UiOverlayTest, QuadsKeepTheirCornersColourAndClip) {
    DrawCommand q;
    q.corners = {Vec2(0, 0), Vec2(0, 10), Vec2(20, 10), Vec2(20, 0)};
    // Starts at u 0.5 and is 0.5 wide, so the upper right corner, v[2], gets 0.5 + 0.5 = 1.
    q.uv = {0.5f, 0, 0.5f, 1};
    q.color = {1, 0, 0, 0.5f};
    q.clip = {0, 0, 540, 960};
    ScreenBatch batch;
    PaintDrawList({q}, batch);
    ASSERT_EQ(batch.segments().size(), 1u);
    EXPECT_EQ(batch.segments()[0].clip, q.clip);
    const auto& v = batch.mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(Vec2(v[2].position), Vec2(20, 10));
    EXPECT_EQ(v[2].uv, Vec2(1, 1));
    EXPECT_EQ(v[0].uv, Vec2(0.5f, 0));
    EXPECT_EQ(v[0].color, q.color);
}

}  // namespace
}  // namespace engine::ui
