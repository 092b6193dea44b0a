// Tests: game/util/tween_extensions.cpp
#include "game/util/tween_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// Runs tweens on a scrollbar, a label and a camera and checks where they end, how they can be
// cancelled and how they fail. Widgets are created under one canvas, the tween functions register
// work with the engine, and values change only as the tests run frames. The engine must be
// declared before the canvas, because the canvas is created during the fixture's construction.
class TweenExtensionsTest : public ::testing::Test {
  protected:
    template <typename T>
    T& Widget(const char* name) {
        return engine::ui::CreateRect(name, canvas->rectTransform()).gameObject().AddComponent<T>();
    }
    engine::Engine engine;
    engine::ui::Canvas* canvas = &engine::ui::CreateCanvas();
};

TEST_F(TweenExtensionsTest, EachTweensItsPropertyToTheEndAndIsFoundByTarget) {
    auto& bar = Widget<engine::ui::Scrollbar>("Bar");
    auto& label = Widget<engine::ui::Text>("Coins");
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    bar.setValue(0.2f);
    // The label's own text is the start of the count, so this tween runs from 10 to 40.
    label.setText("10");
    camera.fieldOfView = 60;
    TweenExtensions::DOValue(bar, 0.8f, 0.5f);
    TweenExtensions::DOTextValue(label, 40, 0.5f);
    TweenExtensions::DOFieldOfView(camera, 30, 0.5f);

    std::vector<int> shown;
    // 30 frames of 0.02 s make 0.6 s, past the 0.5 s that the tweens last.
    for (int frame = 0; frame < 30; ++frame) {
        engine.RunFrame(0.02f);
        shown.push_back(std::stoi(label.text()));  // always a whole number
    }
    EXPECT_FLOAT_EQ(bar.value(), 0.8f);
    EXPECT_EQ(label.text(), "40");
    EXPECT_FLOAT_EQ(camera.fieldOfView, 30);
    // After six frames, 0.12 s in, the number must lie strictly between the ends: it counts up and
    // does not jump.
    EXPECT_GT(shown[5], 10);
    EXPECT_LT(shown[5], 40);

    TweenExtensions::DOFieldOfView(camera, 90, 1);
    // Just the new tween is counted; the finished one on the same camera is gone.
    EXPECT_EQ(engine::Tweens::KillTarget(camera), 1);
}

TEST_F(TweenExtensionsTest, ALabelWithoutAWholeNumberEndsItsTweenWithAnError) {
    auto& label = Widget<engine::ui::Text>("Coins");
    label.setText("ten");
    std::vector<std::string> errors;
    // The sink captures the local vector by reference, so the previous sink has to be put back
    // before the test ends.
    const auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    const engine::Tween tween = TweenExtensions::DOTextValue(label, 40, 0.5f);
    engine.RunFrames(3, 0.02f);
    engine::Log::SetSink(previous);
    EXPECT_EQ(label.text(), "ten");
    EXPECT_FALSE(tween.IsActive());
    // Three frames ran but one error was logged, so the tween stopped at its first failure.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"ten\" is not a whole number"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace game
