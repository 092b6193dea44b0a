#pragma once
// An engine of its own for each test, whose tween manager is driven directly with chosen time
// steps rather than through whole frames.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {

class TweenTest : public ::testing::Test {
  protected:
    // `frames` frames of `dt` game time; real time runs at the same rate unless given.
    void Run(int frames, float dt, float unscaledDt = -1) {
        for (int i = 0; i < frames; ++i) manager.Update(dt, unscaledDt < 0 ? dt : unscaledDt);
    }
    // Getter and setter of a plain variable.
    template <typename T>
    static TweenGetter<T> Get(T& v) {
        return [&v] { return v; };
    }
    template <typename T>
    static TweenSetter<T> Set(T& v) {
        return [&v](T x) { v = x; };
    }

    Engine engine;
    TweenManager& manager = Engine::current().service<TweenManager>();
};

}  // namespace engine
