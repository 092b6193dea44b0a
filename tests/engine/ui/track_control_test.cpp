// Tests: engine/ui/track_control.cpp, engine/ui/slider.cpp, engine/ui/scrollbar.cpp, engine/ui/selectable.cpp
#include "engine/ui/track_control.h"

#include <vector>

#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// An 800 x 40 track centred on the screen: x 140..940 at y 960.
constexpr float kLeft = 140, kWidth = 800, kY = 960;

float X(float fraction) {
    return kLeft + kWidth * fraction;
}

class TrackTest : public UiTest {
  protected:
    template <typename Control>
    Control& MakeTrack(Vec2 handleSize) {
        RectTransform& body = Box("track", {540, kY}, {kWidth, 40});
        Control& control = body.gameObject().template AddComponent<Control>();
        RectTransform& area = CreateRect("area", body);
        area.Stretch();
        handle = &CreateRect("handle", area);
        handle->gameObject().AddComponent<Image>();
        handle->setSizeDelta(handleSize);
        control.setHandleRect(handle);
        return control;
    }
    RectTransform* handle = nullptr;
};

struct SliderCase {
    const char* name;
    TrackDirection direction;
    float min, max;
    bool whole;
    float start;
    float pressAt, dragTo;  // fractions of the track, left to right
    float expected;
};

class SliderTest : public TrackTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderTest, DragSetsTheValue) {
    const SliderCase& c = GetParam();
    Slider& slider = MakeTrack<Slider>({40, 40});
    slider.setDirection(c.direction);
    slider.setMinValue(c.min);
    slider.setMaxValue(c.max);
    slider.setWholeNumbers(c.whole);
    slider.setValue(c.start);
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    Step(0, {X(c.pressAt), kY}, TouchPhase::Began);
    Step(0, {X(c.dragTo), kY + 300}, TouchPhase::Moved);  // off the slider: the drag goes on
    Step(0, {X(c.dragTo), kY + 300}, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back(), c.expected);
    // The handle sits at the value.
    EXPECT_NEAR(handle->screenCenter().x,
                X(c.direction == TrackDirection::LeftToRight ? slider.normalizedValue()
                                                             : 1 - slider.normalizedValue()),
                1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SliderTest,
    ::testing::Values(
        // Pressing the handle at its centre and dragging moves it by the finger's travel.
        SliderCase{"FromTheHandle", TrackDirection::LeftToRight, 0, 1, false, 0, 0, 0.75f, 0.75f},
        // Pressing 10 px right of the handle's centre keeps that offset.
        SliderCase{"KeepsTheGrip", TrackDirection::LeftToRight, 0, 1, false, 0.5f, 0.5f + 10 / kWidth,
                   0.625f + 10 / kWidth, 0.625f},
        // Pressing the bare track brings the handle under the finger at once.
        SliderCase{"JumpsToThePress", TrackDirection::LeftToRight, 0, 1, false, 0, 0.25f, 0.25f, 0.25f},
        SliderCase{"WholeNumbers", TrackDirection::LeftToRight, 0, 10, true, 0, 0, 0.75f, 8},
        SliderCase{"PastTheEnd", TrackDirection::LeftToRight, 2, 4, false, 2, 0, 1.5f, 4},
        SliderCase{"RightToLeft", TrackDirection::RightToLeft, 0, 1, false, 0, 1, 0.25f, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackTest, SliderFromCodeNotifiesUnlessToldNotToAndIgnoresNaN) {
    Slider& slider = MakeTrack<Slider>({40, 40});
    RectTransform& fill = CreateRect("fill", slider.rectTransform());
    slider.setFillRect(&fill);
    int calls = 0;
    slider.onValueChanged.AddListener([&](float) { ++calls; });
    slider.setValue(0.4f);
    slider.SetValueWithoutNotify(0.6f);
    slider.setValue(std::nanf(""));
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.6f);
    slider.setMaxValue(0);  // min == max
    EXPECT_EQ(slider.normalizedValue(), 0);
}

TEST_F(TrackTest, ScrollbarHandleCoversItsSizeAndDragsWithinTheRoomLeft) {
    Scrollbar& bar = MakeTrack<Scrollbar>({0, 0});
    handle->Stretch({0, 0}, {0, 1});
    bar.setSize(0.25f);
    bar.setValue(0);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.25f);

    // The handle's centre starts at 0.125 of the track; dragging it to the middle is half way.
    Step(0, {X(0.125f), kY}, TouchPhase::Began);
    Step(0, {X(0.5f), kY}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.375f);

    bar.setSize(1);  // a full handle has nowhere to go
    Step(0, {X(0.9f), kY}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    Step(0, {X(0.9f), kY}, TouchPhase::Ended);

    bar.setInteractable(false);
    bar.setSize(0.25f);
    Step(1, {X(0.125f), kY}, TouchPhase::Began);
    Step(1, {X(0.9f), kY}, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
}

}  // namespace
}  // namespace engine::ui
