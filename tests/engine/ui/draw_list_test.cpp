// Tests: engine/ui/canvas.cpp, engine/ui/canvas_group.cpp, engine/ui/image.cpp, engine/ui/text.cpp
#include "engine/ui/draw_list.h"

#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Asks the current engine's UI for its draw commands, so that tests can check order, geometry,
// colour and texture coordinates without looking at pixels. The tests place widgets on the
// fixture's canvas, run a frame for the layout, and then inspect the returned list by index, which
// makes the back-to-front order part of what is checked. The last test takes the other route and
// reads the renderer's own counters after whole frames.
DrawList Build() {
    DrawList list;
    Engine::current().service<UI>().BuildDrawList(list);
    return list;
}

TEST_F(UiTest, DrawListIsBackToFrontWithFadeGroupsApplied) {
    SetScreen(540, 960);  // half scale
    RectTransform& panel = Box("panel", {540, 960}, {600, 600});
    // The group's alpha multiplies into everything below it: the panel's quad gets 0.5 and the red
    // box gets 0.8 * 0.5 = 0.4.
    panel.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f);
    RectTransform& back = Box("back", {300, 300}, {100, 100}, &panel);
    back.gameObject().GetComponent<Image>()->setColor({1, 0, 0, 0.8f});
    RectTransform& label = CreateRect("label", panel);
    label.setSizeDelta({400, 80});
    label.transform().setLocalScale({2, 2, 1});  // a punch in progress
    Text& text = label.gameObject().AddComponent<Text>();
    text.setText("3");
    text.setFontSize(120);
    // An inactive object and a group faded to 0 both produce no commands, which leaves three:
    // panel, back and label.
    Box("hidden", {300, 300}, {100, 100}, &panel).gameObject().SetActive(false);
    Box("gone", {300, 300}, {100, 100}, &panel).gameObject().AddComponent<CanvasGroup>().setAlpha(0);
    Frame();

    const DrawList list = Build();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(list[0].color.w, 0.5f);
    EXPECT_EQ(list[1].color, Color(1, 0, 0, 0.4f));
    // In canvas units, 240 + 300 - 50 = 490 and 660 + 300 - 50 = 910. Corners are given in pixels,
    // hence the half.
    EXPECT_EQ(list[1].corners[0], Vec2(490, 910) * 0.5f);  // the panel's lower left is at (240, 660)
    EXPECT_EQ(list[1].clip, Rect(0, 0, 540, 960));
    ASSERT_EQ(list[2].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list[2].text, "3");
    EXPECT_EQ(list[2].fontSize, 120);
    // The rectangle stays in the label's own units around its centre. Neither the canvas scale nor
    // the local scale is in it, since both are carried by localToScreen.
    EXPECT_EQ(list[2].rect, Rect(-200, -40, 400, 80));
    // Local units to pixels: the canvas's half scale times the punch's double.
    EXPECT_EQ(Vec2(list[2].localToScreen * Vec4(100, 0, 0, 1)), Vec2(270 + 100, 480));
}

TEST_F(UiTest, SlicedImageKeepsItsBordersAndShrinksThemWhenTight) {
    Image& image = *Box("frame", {540, 960}, {300, 200}).gameObject().GetComponent<Image>();
    image.setType(Image::Type::Sliced);
    // Borders of 20 on a texture 100 wide become 0.2 in texture coordinates.
    const auto frame = std::make_shared<Texture2D>(engine::Image(100, 100));
    image.setSprite({frame, {0, 0, 1, 1}, Vec4(20), 1});
    Frame();
    DrawList list = Build();
    // Three rows of three pieces, with index 4 in the middle. The frame spans 390 to 690 by 860 to
    // 1060, so the corner piece ends at (410, 880) and the middle at (670, 1040).
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0].texture, frame);
    EXPECT_EQ(list[0].corners[0], Vec2(390, 860));
    EXPECT_EQ(list[0].corners[2], Vec2(410, 880));
    EXPECT_EQ(list[0].uv, Rect(0, 0, 0.2f, 0.2f));
    EXPECT_EQ(list[4].corners[2], Vec2(670, 1040));  // the stretched middle
    EXPECT_EQ(list[4].uv, RectFromMinMax({0.2f, 0.2f}, {0.8f, 0.8f}));

    // The two side borders need 40, so both shrink by 30 / 40 to 15. The middle column then has no
    // width and is left out, which leaves two columns of three rows.
    image.rectTransform().setSizeDelta({30, 200});  // borders of 20 + 20 in a width of 30
    list = Build();
    ASSERT_EQ(list.size(), 6u);  // no middle column
    EXPECT_EQ(list[0].corners[2].x - list[0].corners[0].x, 15);
}

// Headless, the renderer draws into a null surface that still counts what it was given.
TEST_F(UiTest, WidgetsArePaintedOverTheCameras) {
    // A frame without widgets gives the baseline of 0, so the one call counted later comes from
    // the panel.
    Frame();
    Renderer& renderer = Engine::current().service<Renderer>();
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    Box("panel", {540, 960}, {600, 600});
    Frame();
    EXPECT_EQ(renderer.stats().drawCalls, 1);
}

}  // namespace
}  // namespace engine::ui
