// Tests: engine/platform/touch_script.cpp, engine/platform/touch_input.cpp
// The scripted touch file (--input): parsed, then played through the touch input for the frames
// it covers (up to a few hundred), so the per-finger phase rules see whatever a script can say.

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/touch_input.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::Refusable([&] {
        std::istringstream in{std::string(fuzz::Text(data, size))};
        engine::TouchScript script = engine::TouchScript::Parse(in, "touches.txt");
        const long last = script.lines().empty() ? 0 : script.lines().back().frame;
        engine::Engine engine;  // a fresh one: no finger is down from an earlier input
        engine::TouchInput& input = engine.service<engine::TouchInput>();
        input.Play(std::move(script));
        for (long frame = 1; frame <= std::min(last + 2, 300L); ++frame) input.Update(frame, 1.0f / 60.0f);
    });
}
