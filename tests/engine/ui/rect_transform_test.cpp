// Tests: engine/ui/rect_transform.cpp
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/transform.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Lays widgets out on the fixture's canvas for various screens and compares where they end up in
// pixels. ScreenRect turns a widget's world corners 0 and 2, its lower left and upper right, into
// a rectangle, and ExpectRect compares two of those with a small tolerance. A parameterised test
// covers anchors and canvas scaling, and the others cover an empty screen, moves made through the
// Transform, and changes of parent or parent size.
Rect ScreenRect(const RectTransform& r) {
    const auto c = r.worldCorners();
    return RectFromMinMax(c[0], c[2]);
}

// The tolerance of a thousandth of a pixel absorbs rounding from fractional canvas scales.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// Position and size are in canvas units, while screen and expected are in pixels. A match of 0
// scales the canvas by the screen's width and 1 by its height.
struct AnchorCase {
    const char* name;
    Vec2 screen;
    float match;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // screen pixels
};

// Joins the UI fixture with a test parameter, so that each case gets a fresh canvas.
class AnchorTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

// The same widget stays at its corner (or along its edge) whatever the screen's height, and
// scales with the canvas.
TEST_P(AnchorTest, WidgetSitsWhereItsAnchorsSay) {
    const AnchorCase& c = GetParam();
    SetScreen(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    canvas->setMatchWidthOrHeight(c.match);
    RectTransform& r = CreateRect("w", canvas->rectTransform());
    r.setAnchorMin(c.anchorMin);
    r.setAnchorMax(c.anchorMax);
    r.setPivot(c.pivot);
    r.setSizeDelta(c.size);
    r.setAnchoredPosition(c.position);
    Frame();
    ExpectRect(ScreenRect(r), c.expected);
}

// TopRight: 1080 - 20 - 200 = 860 and 1920 - 30 - 100 = 1790. TopBarTall has a width of 0 beyond
// its anchors, so it spans the whole 1080. HalfSize halves every offset: 540 - 10 - 100 = 430.
// MatchHeight scales by 2400 / 1920 = 1.25, so x is 1080 - 25 - 250 = 805. Letterboxed has its
// column end at 1263.75, and 1263.75 - 11.25 - 112.5 = 1140.
INSTANTIATE_TEST_SUITE_P(
    Screens, AnchorTest,
    ::testing::Values(
        AnchorCase{"TopRight",
                   {1080, 1920},
                   0,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -30},
                   {200, 100},
                   {860, 1790, 200, 100}},
        AnchorCase{"TopRightTall",
                   {1080, 2400},
                   0,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -30},
                   {200, 100},
                   {860, 2270, 200, 100}},
        AnchorCase{"BottomLeftTall",
                   {1080, 2400},
                   0,
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {20, 30},
                   {200, 100},
                   {20, 30, 200, 100}},
        AnchorCase{
            "TopBarTall", {1080, 2400}, 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 2250, 1080, 150}},
        AnchorCase{
            "HalfSize", {540, 960}, 0, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {430, 895, 100, 50}},
        AnchorCase{"MatchHeight",
                   {1080, 2400},
                   1,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -30},
                   {200, 100},
                   {805, 2237.5f, 250, 125}},
        // A landscape window shows a centred portrait column 607.5 wide at scale 0.5625.
        AnchorCase{"Letterboxed",
                   {1920, 1080},
                   0,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -30},
                   {200, 100},
                   {1140, 1006.875f, 112.5f, 56.25f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A minimised window has no pixels at all.
TEST_F(UiTest, AnEmptyScreenGivesAFiniteLayout) {
    RectTransform& r = Box("w", {10, 10}, {20, 20});
    // Scaling by a size of zero would give a factor of 0 and spoil any division by it, so the
    // canvas falls back to 1 and the corners stay finite.
    canvas->Fit({0, 0});
    EXPECT_EQ(canvas->scaleFactor(), 1);
    for (Vec2 corner : r.worldCorners()) EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
}

// A tween moves a widget's world position; the layout must take that as its new place and keep
// it relative to the anchor when the screen changes.
TEST_F(UiTest, MovingTheTransformMovesTheWidget) {
    RectTransform& r = CreateRect("icon", canvas->rectTransform());
    r.setAnchorMin({1, 1});
    r.setAnchorMax({1, 1});
    // Measured from the upper right anchor: 1080 - 100 = 980 and 1920 - 100 = 1820.
    r.setAnchoredPosition({-100, -100});
    Frame();
    EXPECT_EQ(Vec2(r.transform().position()), Vec2(980, 1820));

    // The anchored position is worked out again from the anchor: 500 - 1080 = -580 and 1500 - 1920
    // = -420. On the taller screen the same offset gives y = 2400 - 420 = 1980.
    r.transform().setPosition({500, 1500, 0});
    EXPECT_EQ(r.anchoredPosition(), Vec2(-580, -420));
    SetScreen(1080, 2400);
    Frame();
    EXPECT_EQ(Vec2(r.transform().position()), Vec2(500, 1980));
    EXPECT_EQ(r.screenCenter(), Vec2(500, 1980));
}

TEST_F(UiTest, ReparentingKeepsTheScreenPositionAndChildrenFollowTheirParent) {
    RectTransform& panel = Box("panel", {540, 960}, {600, 400});
    RectTransform& child = CreateRect("child", panel);
    // Stretched to the parent, the child's size is the parent's plus its size delta, so a negative
    // delta makes a margin: 600 - 40 = 560 wide, starting at 240 + 20 = 260.
    child.Stretch();
    child.setSizeDelta({-40, -40});  // a 20 unit margin all round
    RectTransform& loose = Box("loose", {100, 100}, {50, 50});
    Frame();
    ExpectRect(ScreenRect(child), {260, 780, 560, 360});

    // The panel grows around its centre, so its left edge moves from 240 to 140 and the child's to
    // 160. No frame is run before the check: reading the corners already gives the new layout.
    panel.setSizeDelta({800, 400});
    ExpectRect(ScreenRect(child), {160, 780, 760, 360});
    EXPECT_EQ(child.parentSize(), Vec2(800, 400));

    // The new parent changes the anchored position and not the place on screen. The panel's lower
    // left is at (140, 760), so the offset becomes (-40, -660).
    loose.transform().SetParent(&panel.transform());
    EXPECT_EQ(loose.screenCenter(), Vec2(100, 100));
    EXPECT_EQ(loose.anchoredPosition(), Vec2(100 - 140, 100 - 760));  // from the panel's lower left
}

}  // namespace
}  // namespace engine::ui
