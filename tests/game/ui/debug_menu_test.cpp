// Tests: game/ui/debug_menu.cpp
#include "game/ui/debug_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/game_parameters.h"
#include "game/util/number_format.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using engine::KeyValueStore;

// Checks the debug menu, which edits two tuning values by slider or by text. Parsing is tested
// alone; the other tests build a menu over a key-value store in a temporary folder and follow a
// value from a widget into GameParameters, the store and the other widget. The store must be open
// and the widgets assigned before the first frame, which runs the menu's start step. A restart is
// played by making a second Engine over the same folder.
TEST(DebugMenuParse, AcceptsPlainDecimalsAndRejectsEverythingElse) {
    const std::pair<const char*, float> accepted[] = {{"2.5", 2.5f},  {"-0.25", -0.25f}, {" 3 ", 3.0f},
                                                      {"+1.5", 1.5f}, {"1e-2", 0.01f},   {".5", 0.5f}};
    for (const auto& [text, value] : accepted) {
        const std::optional<float> parsed = DebugMenu::ParseValue(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_FLOAT_EQ(*parsed, value) << text;
    }
    // The whole text has to be a number: "2.5x" fails on its tail and "1,5" on the comma. 1e999
    // has the right form but is too large for a float.
    for (const char* text :
         {"NaN", "nan", "Infinity", "-inf", "abc", "1e999", "", " ", "1,5", "2.5x", "+-1", "0x10"})
        EXPECT_FALSE(DebugMenu::ParseValue(text)) << text;
}

class DebugMenuTest : public ::testing::Test {
  protected:
    // A menu as the scene builds it, over the store in `dir`: two sliders of range 0..10 and two
    // text fields.
    DebugMenu& Menu(engine::Engine& engine) {
        // Opened before the menu exists, because the start step below already uses the saved
        // values.
        engine::Engine::current().service<engine::OpenStore>().Open(dir.path());
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas();
        auto widget = [&](const char* name) -> engine::GameObject& {
            return engine::ui::CreateRect(name, canvas.rectTransform()).gameObject();
        };
        auto slider = [&](const char* name) {
            auto& s = widget(name).AddComponent<engine::ui::Slider>();
            // Only the upper end is set; the lower end stays at the slider's default.
            s.setMaxValue(10);
            return engine::Ref<engine::ui::Slider>(s);
        };
        auto& menu = widget("DebugMenu").AddComponent<DebugMenu>();
        menu.speedDragSlider = slider("SpeedDragSlider");
        menu.speedDragInputField = widget("SpeedDragField").AddComponent<engine::ui::InputField>();
        menu.maxDragForceSlider = slider("MaxDragForceSlider");
        menu.maxDragForceInputField = widget("MaxDragForceField").AddComponent<engine::ui::InputField>();
        engine.RunFrame(0.02f);  // the start step
        return menu;
    }

    // A member, so each test begins with a folder of its own, while engines made one after another
    // in the same test share what was stored.
    TempDir dir;
};

TEST_F(DebugMenuTest, FirstStartStoresTheTuningValuesAndShowsThem) {
    engine::Engine engine;
    const GameParameters& tuning = GameParameters::Instance();
    // Copied before the menu is built, so they are the values in force before its start step.
    const float speed = tuning.speedDrag, force = tuning.maxDragForce;
    DebugMenu& menu = Menu(engine);
    // The default of -1 is what a missing key would give, so a match shows that the value was
    // really written.
    EXPECT_FLOAT_EQ(engine::Engine::current().service<engine::OpenStore>().store().GetFloat("speedDrag", -1),
                    speed);
    EXPECT_FLOAT_EQ(
        engine::Engine::current().service<engine::OpenStore>().store().GetFloat("maxDragForce", -1), force);
    EXPECT_FLOAT_EQ(menu.speedDragSlider->value(), speed);
    EXPECT_EQ(menu.maxDragForceInputField->text(), FormatGeneral(force));
}

TEST_F(DebugMenuTest, ValuesSetThroughTheMenuAreInForceAfterARestart) {
    {
        // The inner scope ends this engine before the next one is made, as quitting the game
        // would.
        engine::Engine engine;
        DebugMenu& menu = Menu(engine);
        menu.speedDragInputField->setText("12.5");  // beyond the slider: applied as typed
        // Raises the event that ends an edit by hand, since no one is typing into the field.
        menu.speedDragInputField->onEndEdit.Invoke(*menu.speedDragInputField, "onEndEdit", "12.5");
        // The slider needs no such call: setting its value is expected to reach both the tuning
        // and the text field.
        menu.maxDragForceSlider->setValue(0.4f);
        EXPECT_FLOAT_EQ(GameParameters::Instance().speedDrag, 12.5f);
        // The slider stops at its maximum of 10 while the tuning and the text keep 12.5, so moving
        // the slider to match must not feed 10 back as a new value.
        EXPECT_FLOAT_EQ(menu.speedDragSlider->value(), 10);
        EXPECT_EQ(menu.speedDragInputField->text(), "12.5");
        EXPECT_FLOAT_EQ(GameParameters::Instance().maxDragForce, 0.4f);
        EXPECT_EQ(menu.maxDragForceInputField->text(), "0.4");
    }
    engine::Engine engine;  // a new run reads the shipped tuning again
    Menu(engine);
    // The new run begins from the shipped tuning, so 12.5 can only have come from the store.
    EXPECT_FLOAT_EQ(GameParameters::Instance().speedDrag, 12.5f);
    EXPECT_FLOAT_EQ(GameParameters::Instance().maxDragForce, 0.4f);
}

TEST_F(DebugMenuTest, TextThatIsNotANumberChangesNothing) {
    engine::Engine engine;
    DebugMenu& menu = Menu(engine);
    const float before = GameParameters::Instance().speedDrag;
    for (const char* text : {"NaN", "Infinity", "abc", "1e999"}) {
        menu.OnSpeedDragChange(std::string_view(text));
        EXPECT_FLOAT_EQ(GameParameters::Instance().speedDrag, before) << text;
        // The store already holds the value from the start step, so this also catches a rejected
        // text that was saved but not applied.
        EXPECT_FLOAT_EQ(
            engine::Engine::current().service<engine::OpenStore>().store().GetFloat("speedDrag", -1), before)
            << text;
    }
}

}  // namespace
}  // namespace game
