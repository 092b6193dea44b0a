// Tests: content/ui/game_panels.cpp, game/ui/panel_top_game.cpp, game/ui/coin_counter.cpp, game/ui/office_men_counter.cpp, game/ui/game_messages.cpp
// The in-game screen's layout on the real scene, as rectangles on the screen: the top row's
// pills lie apart and hold their largest counts beside their icons, and the level-start face
// shows clear of the top row, the level bar and the countdown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/core/game_director.h"
#include "game/core/menu_director.h"
#include "game/ui/coin_counter.h"
#include "game/ui/game_messages.h"
#include "game/ui/office_men_counter.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_top_game.h"
#include "support/screen_fixture.h"

namespace game {
namespace {

using engine::ui::RectTransform;

// Reduces widgets to axis-aligned boxes on the screen and compares them in pairs. A Box starts
// inverted, with lo at plus infinity and hi at minus infinity, so the first corner OnScreen folds
// in sets both ends and later corners only widen them. The fixture sets up a level and shows both
// panels before the tests read any corners, and its pill accessors find the three widgets of the
// top row.
struct Box {
    engine::Vec2 lo{INFINITY}, hi{-INFINITY};
};

Box OnScreen(const RectTransform& r) {
    Box b;
    for (const engine::Vec2& c : r.worldCorners()) {
        b.lo = glm::min(b.lo, c);
        b.hi = glm::max(b.hi, c);
    }
    return b;
}

// The vector o is the size of the common area, negative on an axis where the boxes lie apart.
// Spans 0 to 10 and 8 to 20 give 2, an overlap; 0 to 10 and 10 to 20 give 0, so boxes that merely
// share an edge do not count.
bool Overlap(const Box& a, const Box& b) {
    const engine::Vec2 o = glm::min(a.hi, b.hi) - glm::max(a.lo, b.lo);
    return o.x > 0 && o.y > 0;
}

// Looks at direct children only. A missing name throws, so a renamed widget fails the test with
// the name it looked for instead of leading to a null dereference.
const RectTransform& Child(const RectTransform& parent, const std::string& name) {
    for (int i = 0; i < parent.transform().childCount(); ++i) {
        const engine::GameObject& o = parent.transform().GetChild(i).gameObject();
        if (o.name() == name) return *engine::ui::FindRect(o);
    }
    throw std::out_of_range("no child " + name);
}

class HudLayoutTest : public testing::ScreenFixture {
  protected:
    HudLayoutTest() {
        Load(content::kGameScene);
        Frame();
        GameDirector::instance->Setup();
        panel = MenuDirector::instance->panelGame.get();
        top = MenuDirector::instance->panelTopGame.get();
        panel->Show(0);
        top->Show(0);
        // One more frame runs with both panels shown, before a test reads their rectangles.
        Frame();
    }
    const RectTransform& runPill() const {
        return *engine::ui::FindRect(panel->gameObject().GetComponentInChildren<CoinCounter>()->gameObject());
    }
    const RectTransform& followerPill() const {
        return *engine::ui::FindRect(panel->officeMenCounter->gameObject());
    }
    // The pill is the parent of its text; the text's own rectangle would leave out the icon beside
    // it.
    const RectTransform& balancePill() const { return *top->textCoins->rectTransform().parent(); }

    PanelGame* panel = nullptr;
    PanelTopGame* top = nullptr;
};

TEST_F(HudLayoutTest, TopRowPillsLieApartAndHoldTheirLargestCountsBesideTheirIcons) {
    const std::vector<const RectTransform*> row = {&runPill(), &followerPill(), &balancePill()};
    // Starting j after i compares each pair once and never a pill with itself: three pairs for
    // three pills.
    for (size_t i = 0; i < row.size(); ++i)
        for (size_t j = i + 1; j < row.size(); ++j)
            EXPECT_FALSE(Overlap(OnScreen(*row[i]), OnScreen(*row[j])))
                << row[i]->name() << " " << row[j]->name();

    // The largest string is measured with the font and never written into the widget, so the check
    // does not depend on what the counter shows now.
    struct Count {
        const engine::ui::Text* text;
        const RectTransform* icon;
        std::string largest;
    };
    const Count counts[] = {
        {panel->officeMenCounter->textAmount.get(), &Child(followerPill(), "Icon"), "888/888"},
        {panel->gameObject().GetComponentInChildren<CoinCounter>()->coinAmountText.get(),
         &Child(runPill(), "Coin"), "888"},
        {top->textCoins.get(), &top->imgCoins->rectTransform(), "99999"},
    };
    for (const Count& c : counts) {
        SCOPED_TRACE(c.largest);
        const RectTransform& r = c.text->rectTransform();
        const Box box = OnScreen(r);
        // Font measurements are in the layout's units while the boxes are on the screen, so the
        // widget's own width in both gives the factor. A rectangle 200 units wide that covers 100
        // pixels gives 0.5, and a string of 120 units then takes 60 pixels.
        const float pixelsPerUnit = (box.hi.x - box.lo.x) / engine::ui::RectSize(r.rect()).x;
        const float width =
            engine::Font::DefaultBold()->Measure(c.largest, c.text->fontSize()) * pixelsPerUnit;
        // Right-aligned: the text grows to the left, towards the icon.
        EXPECT_LE(width, box.hi.x - box.lo.x);
        // With the right edge fixed, the widest text begins at hi.x minus its width; the icon has
        // to end at or before that point.
        EXPECT_LE(OnScreen(*c.icon).hi.x, box.hi.x - width);
    }
}

TEST_F(HudLayoutTest, TheLevelStartFaceShowsClearOfTheCountersTheLevelBarAndTheCountdown) {
    // For the level bar the scrollbar's parent is taken, so what surrounds the bar within that
    // parent has to stay clear too.
    const std::vector<const RectTransform*> apart = {&runPill(), &followerPill(), &balancePill(),
                                                     panel->scrollbarProgress->rectTransform().parent(),
                                                     &panel->text321->rectTransform()};
    std::vector<const engine::ui::Image*> faces;
    for (const auto& face : panel->gameMessages->startMessages) faces.push_back(face.get());
    faces.push_back(panel->gameMessages->endMessage.get());
    // The end message is always in the list, so more than one face means at least one start
    // message was found; otherwise the loop could pass without checking any.
    ASSERT_GT(faces.size(), 1u);
    // Only rectangles are compared, so a face need not be enabled at the moment to be checked.
    for (const engine::ui::Image* face : faces)
        for (const RectTransform* r : apart)
            EXPECT_FALSE(Overlap(OnScreen(face->rectTransform()), OnScreen(*r)))
                << face->name() << " " << r->name();
}

}  // namespace
}  // namespace game
