#pragma once
// A canvas on a portrait screen, widgets placed in reference units, and fingers driven through
// the real frame loop.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/platform/touch_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace engine::ui::testing {

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetScreen(1080, 1920);
        canvas = &CreateCanvas();
    }
    static void SetScreen(int w, int h) { Engine::current().service<Screen>().SetSize(w, h); }

    // A widget with an Image, centred at `center` (reference units from its parent's lower left).
    RectTransform& Box(std::string name, Vec2 center, Vec2 size, RectTransform* parent = nullptr) {
        RectTransform& r = CreateRect(std::move(name), parent ? *parent : canvas->rectTransform());
        r.setAnchorMin({0, 0});
        r.setAnchorMax({0, 0});
        r.setSizeDelta(size);
        r.setAnchoredPosition(center);
        r.gameObject().AddComponent<Image>();
        return r;
    }

    void Touch(int finger, Vec2 position, TouchPhase phase) {
        engine::Touch t;
        t.fingerId = finger;
        t.position = position;
        t.phase = phase;
        Engine::current().service<TouchInput>().Inject(t);
    }
    void Frame() { engine.RunFrame(1.0f / 60); }
    // One touch, then a frame.
    void Step(int finger, Vec2 position, TouchPhase phase) {
        Touch(finger, position, phase);
        Frame();
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

}  // namespace engine::ui::testing
