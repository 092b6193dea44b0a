// Tests: engine/platform/touch_recorder.cpp
#include "engine/platform/touch_recorder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/keyboard.h"
#include "engine/platform/touch_input.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

using Action = FingerEvent::Action;

// Records a session of uneven frames, loads the file back and replays it in a second engine,
// expecting each frame to look as it did the first time. A frame's state is turned into text by
// Seen(), and the texts kept while recording are compared one by one with those of the replay.
// Both engines need the same maximum step time, since it decides how a long frame is split and so
// in which step a touch appears. A last test checks the error for a file that cannot be created.
constexpr float kStep = 1.0f / 30;  // the longest step: longer frames run as several

// fmt writes a float with the digits needed to read the same value back, so two equal texts mean
// equal positions, not merely close ones.
std::string Seen(const std::vector<Touch>& touches) {
    std::string seen;
    for (const Touch& t : touches)
        seen += fmt::format(" {}:{}@{},{} taps={} d={},{}", t.fingerId, static_cast<int>(t.phase),
                            t.position.x, t.position.y, t.tapCount, t.deltaPosition.x, t.deltaPosition.y);
    return seen;
}

// What a frame showed in all its steps and in its last: its time, its keys and its touches, as
// text to compare.
std::string Seen(Engine& engine, float frameDt) {
    std::string seen = fmt::format("frame dt={} step dt={} steps={}", frameDt,
                                   engine.clock().unscaledDeltaTime, engine.clock().stepCount);
    // Walking the keys in enum order makes the text independent of the order in which they were
    // posted.
    for (size_t i = 0; i < kKeyCount; ++i)
        if (engine.service<Keyboard>().pressedInFrame(static_cast<Key>(i)))
            seen += " " + KeyName(static_cast<Key>(i));
    // The two lists differ in a long frame: a touch that began and ended in earlier steps is in
    // the first but need not be in the second.
    return seen + " | all:" + Seen(engine.service<TouchInput>().frameTouches()) +
           " | last:" + Seen(engine.service<TouchInput>().touches());
}

TEST(TouchRecorder, AReplayOfTheRecordingSeesEveryFrameAsItWas) {
    game::TempDir dir;
    const auto file = dir.path() / "session.txt";
    TouchScript::Session header;
    header.seed = 99;
    header.scene = "1-Game";
    header.safeArea = std::array<float, 4>{44, 34, 0, 0};
    // The values are chosen to strain the text format: quotes and non-ASCII letters, a '#', which
    // starts a comment on touch lines, a negative number, a fraction with no exact binary form,
    // and NaN.
    header.store = {{"PLAYER", std::string("{\"nickname\":\"#1 \\\"Zoë\\\"\"}")},
                    {"count", -3},
                    {"speedDrag", 0.1f},
                    {"broken", std::numeric_limits<float>::quiet_NaN()}};

    // Frames of a window: uneven times, some long enough to run as several steps, two fingers, a
    // double tap, a tap and a key within one long frame, a resize.
    const std::vector<float> dts = {0.016f, 0.0171f, 0.2f,    0.0163f, 0.0169f,
                                    0.05f,  0.016f,  0.0168f, 0.1f,    0.01f};
    // Frames without input keep an empty function, which would throw if called, hence the test
    // before the call below.
    std::vector<std::function<void(TouchInput&, Keyboard&)>> inputs(dts.size());
    inputs[0] = [](TouchInput& in, Keyboard&) { in.Post({0, Action::Down, {10.25f, 20}}); };
    inputs[1] = [](TouchInput& in, Keyboard&) {
        // A position that needs many digits: if the file rounded it, the replayed text would
        // differ.
        in.Post({0, Action::Move, {13.333333f, 21}});
        in.Post({1, Action::Down, {300, 400}});
    };
    inputs[3] = [](TouchInput& in, Keyboard& keys) {
        in.Post({0, Action::Up, {13.5f, 21}});
        keys.Post(Key::F1);
    };
    inputs[4] = [](TouchInput& in, Keyboard&) { in.Post({0, Action::Down, {14, 21}}); };
    inputs[5] = [](TouchInput& in, Keyboard&) { in.Post({0, Action::Up, {14, 21}}); };
    // 0.2 s is six steps of 1/30 s, so this press and release fall into different steps of a
    // single frame.
    inputs[2] = [](TouchInput& in, Keyboard&) {
        in.Post({2, Action::Down, {50, 60}});
        in.Post({2, Action::Up, {55, 60}});
    };
    inputs[7] = [](TouchInput& in, Keyboard&) { in.Post({1, Action::Cancel, {301, 402}}); };
    inputs[8] = [](TouchInput& in, Keyboard& keys) {
        in.Post({3, Action::Down, {70, 80}});
        in.Post({3, Action::Move, {72, 80}});
        in.Post({3, Action::Up, {72, 81}});
        keys.Post(Key::F12);
    };
    std::vector<std::string> recorded;
    {
        Engine engine;
        // Has to match the value set for the replay's engine.
        engine.clock().maximumStepTime = kStep;
        TouchRecorder recorder(file, header);
        for (size_t i = 0; i < dts.size(); ++i) {
            if (inputs[i]) inputs[i](engine.service<TouchInput>(), engine.service<Keyboard>());
            engine.RunFrame(dts[i]);
            const long frame = static_cast<long>(i) + 1;
            // Called after RunFrame, when the frame's touches and keys are known. Frame numbers
            // start at 1, and the height changes from 960 to 1200 at frame 6.
            recorder.RecordFrame(frame, dts[i], 540, frame < 6 ? 960 : 1200,
                                 engine.service<TouchInput>().frameTouches(), engine.service<Keyboard>());
            recorded.push_back(Seen(engine, dts[i]));
        }
        // Finishing writes the last frame's number, which is read back as the session's end.
        ASSERT_TRUE(recorder.Finish(static_cast<long>(dts.size())));
    }

    const TouchScript script = TouchScript::Load(file);
    const TouchScript::Session& s = script.session();
    EXPECT_EQ(s.seed, header.seed);
    EXPECT_EQ(s.scene, header.scene);
    EXPECT_EQ(s.safeArea, header.safeArea);
    EXPECT_EQ(s.end, static_cast<long>(dts.size()));
    ASSERT_EQ(s.store.size(), header.store.size());
    // The fourth value is NaN and would fail an equality check, so it is tested on its own after
    // the loop.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.store[i].key, header.store[i].key);
        EXPECT_EQ(s.store[i].value, header.store[i].value) << s.store[i].key;
    }
    EXPECT_TRUE(std::isnan(std::get<float>(s.store[3].value)));
    EXPECT_EQ(script.ScreenAt(1)->height, 960);
    EXPECT_EQ(script.ScreenAt(6)->height, 1200);
    // A size is given only for the frame where it changes. Frame 7 is as large as frame 6, so it
    // has none.
    EXPECT_FALSE(script.ScreenAt(7));

    Engine engine;
    engine.clock().maximumStepTime = kStep;
    engine.service<TouchInput>().Play(script);
    for (size_t i = 0; i < dts.size(); ++i) {
        const long frame = static_cast<long>(i) + 1;
        // Play() is given the script for its touches, while this loop hands over the keys and the
        // time step itself. Keys go in before the frame runs, as they did while recording.
        for (Key key : script.KeysAt(frame)) engine.service<Keyboard>().Post(key);
        // No recorded frame lasted 1 s, so a missing time step would show up as a difference in
        // the text.
        const float dt = script.TimeStepAt(frame).value_or(1.0f);
        engine.RunFrame(dt);
        EXPECT_EQ(Seen(engine, dt), recorded[i]) << "frame " << frame;
    }
    // The long frames' taps are in the recording, though no last step showed them begin.
    EXPECT_NE(recorded[2].find("all: 2:0@50,60"), std::string::npos) << recorded[2];
    EXPECT_NE(recorded[8].find("F12 | all: 3:0@70,80"), std::string::npos) << recorded[8];
}

TEST(TouchRecorder, AFileThatCannotBeMadeIsNamed) {
    game::TempDir dir;
    try {
        TouchRecorder recorder(dir.path() / "missing" / "session.txt", {});
        FAIL() << "recording into a folder that is not there";
    } catch (const std::runtime_error& e) {
        // The message is checked as well as the throw, because it has to tell the user which path
        // failed.
        EXPECT_NE(std::string(e.what()).find("missing/session.txt"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine
