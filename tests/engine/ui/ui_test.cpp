// Tests: engine/ui/ui.cpp, engine/ui/button.cpp, engine/ui/graphic.cpp, engine/ui/selectable.cpp, engine/ui/canvas_group.cpp
#include "engine/ui/ui.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiTest;

constexpr Vec2 kButtonAt{540, 960};  // 400 x 200, so it spans x 340..740, y 860..1060
constexpr Vec2 kOutside{540, 300};

class ButtonTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        button = &Box("button", kButtonAt, {400, 200}).gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    // Runs one finger along a path (down, moves, up), one frame each, and notes which frames
    // let the game see the finger.
    std::vector<bool> Drive(const std::vector<Vec2>& path) {
        std::vector<bool> seen;
        for (size_t i = 0; i < path.size(); ++i) {
            const TouchPhase phase = i == 0                 ? TouchPhase::Began
                                     : i + 1 == path.size() ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
            Step(0, path[i], phase);
            seen.push_back(!Engine::current().service<UI>().gameTouches().empty());
        }
        return seen;
    }
    Button* button = nullptr;
    int clicks = 0;
};

struct CoverCase {
    const char* name;
    bool cover;  // a full-screen panel with an image over the button
    float alpha;
    bool blocksRaycasts;
    bool buttonGroupInteractable;
    bool clicks;
};

class CoverTest : public ButtonTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, ClickReachesTheButtonOnlyThroughWhatLetsTouchesPass) {
    const CoverCase& c = GetParam();
    CanvasGroup& buttonGroup = button->gameObject().AddComponent<CanvasGroup>();
    buttonGroup.setInteractable(c.buttonGroupInteractable);
    if (c.cover) {
        RectTransform& panel = Box("panel", {540, 960}, {1080, 1920});
        CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
        group.setAlpha(c.alpha);
        group.setBlocksRaycasts(c.blocksRaycasts);
    }
    const std::vector<bool> seen = Drive({kButtonAt, kButtonAt});
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    EXPECT_EQ(seen, std::vector<bool>({false, false}));  // a widget took the finger either way
}

INSTANTIATE_TEST_SUITE_P(Covers, CoverTest,
                         ::testing::Values(CoverCase{"Uncovered", false, 1, true, true, true},
                                           CoverCase{"VisiblePanel", true, 1, true, true, false},
                                           CoverCase{"HiddenPanel", true, 0, false, true, true},
                                           CoverCase{"TransparentButBlocking", true, 0, true, true, false},
                                           CoverCase{"ButtonNotInteractable", false, 1, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PathCase {
    const char* name;
    std::vector<Vec2> path;
    bool clicks;
    bool gameSeesFinger;
};

class PathTest : public ButtonTest, public ::testing::WithParamInterface<PathCase> {};

// A finger belongs to whoever it went down on, for its whole life.
TEST_P(PathTest, ClickNeedsPressAndReleaseOnTheButton) {
    const PathCase& c = GetParam();
    const std::vector<bool> seen = Drive(c.path);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    EXPECT_EQ(seen, std::vector<bool>(c.path.size(), c.gameSeesFinger));
    EXPECT_FALSE(button->isPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathTest,
    ::testing::Values(PathCase{"Tap", {kButtonAt, kButtonAt}, true, false},
                      PathCase{"ReleaseNearTheEdge", {kButtonAt, {739, 1059}}, true, false},
                      PathCase{"MovedOff", {kButtonAt, kOutside, kOutside}, false, false},
                      PathCase{"MovedOffAndBack", {kButtonAt, kOutside, kButtonAt, kButtonAt}, true, false},
                      PathCase{"StartedOutside", {kOutside, kButtonAt, kButtonAt}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, PressedTintFollowsTheFinger) {
    Image& image = *button->gameObject().GetComponent<Image>();
    UI& ui = Engine::current().service<UI>();
    Step(0, kButtonAt, TouchPhase::Began);
    EXPECT_TRUE(ui.IsPointerOverWidget(0));
    EXPECT_EQ(image.tint(), button->colors().pressed);
    Step(0, kOutside, TouchPhase::Moved);
    EXPECT_EQ(image.tint(), button->colors().normal);
    Step(0, kOutside, TouchPhase::Canceled);
    EXPECT_TRUE(ui.IsPointerOverWidget(0));  // this frame's touch was still the widget layer's
    Frame();
    EXPECT_FALSE(ui.IsPointerOverWidget(0));
    button->setInteractable(false);
    EXPECT_EQ(image.tint(), button->colors().disabled);
}

TEST_F(ButtonTest, LaterSiblingIsOnTop) {
    Button& top = Box("top", kButtonAt, {100, 100}).gameObject().AddComponent<Button>();
    int topClicks = 0;
    top.onClick.AddListener([&] { ++topClicks; });
    Drive({kButtonAt, kButtonAt});
    EXPECT_EQ(topClicks, 1);
    top.transform().SetAsFirstSibling();
    Drive({kButtonAt, kButtonAt});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(clicks, 1);
}

// Labels do not take touches, so a press on a button's label still presses the button, and an
// inactive widget is not there at all.
TEST_F(ButtonTest, LabelsAndInactiveWidgetsLetPressesThrough) {
    RectTransform& label = CreateRect("label", button->rectTransform());
    label.Stretch();
    label.gameObject().AddComponent<Text>().setText("Play");
    Button& hidden = Box("hidden", kButtonAt, {400, 200}).gameObject().AddComponent<Button>();
    hidden.gameObject().SetActive(false);
    Drive({kButtonAt, kButtonAt});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> errors;
    Log::Sink old = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([] { throw std::runtime_error("no level"); });
    button->onClick.AddListener([this] { ++clicks; });
    Drive({kButtonAt, kButtonAt});
    Log::SetSink(old);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("button"), std::string::npos);
    EXPECT_NE(errors[0].find("no level"), std::string::npos);
}

// A listener added for an owner is the owner's: once it is gone the click no longer reaches it.
TEST_F(ButtonTest, AListenerBoundToAnOwnerGoesWithIt) {
    GameObject& owner = GameObject::Create("panel");
    int ownerClicks = 0;
    button->onClick.AddListener(owner, [&] { ++ownerClicks; });
    Drive({kButtonAt, kButtonAt});
    Destroy(owner);
    Frame();
    Drive({kButtonAt, kButtonAt});
    EXPECT_EQ(ownerClicks, 1);
    EXPECT_EQ(clicks, 2);  // the fixture's own listener, bound to nothing, stays
    EXPECT_EQ(button->onClick.listenerCount(), 1);
}

// A bot presses a button the way a player does: a finger at the button's centre.
TEST_F(ButtonTest, ScreenCenterIsWhereAFingerPressesIt) {
    SetScreen(540, 1200);
    Frame();
    const Vec2 at = button->rectTransform().screenCenter();
    EXPECT_EQ(at, Vec2(270, 480));  // half scale, measured from the lower left
    Drive({at, at});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
