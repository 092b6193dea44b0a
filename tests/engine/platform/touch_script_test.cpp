// Tests: engine/platform/touch_script.cpp
#include "engine/platform/touch_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace engine {
namespace {

// Parses touch scripts from text held in memory and checks both sides of the format: which lines
// are refused, with what message, and what a well-formed recording yields. The file name given
// here is what errors start with, so the tests can compare the full "name:line: message" prefix.
// Two limits are covered as well, on the length of a line and on the size of the whole text, the
// latter with a stream that never ends.
TouchScript ParseText(const std::string& text) {
    std::istringstream in(text);
    return TouchScript::Parse(in, "touches.txt");
}

TEST(TouchScript, ABadLineIsRejectedWithItsFileAndLineNumber) {
    struct Case {
        std::string text;
        std::string message;  // after "touches.txt:<line>: "
        int line;
    };
    // One character past the limit. The line is made of '#', which shows that even a comment has
    // to keep to the length.
    const std::string tooLong(TouchScript::kMaxLineLength + 1, '#');
    const std::vector<Case> cases = {
        {"1 0 began 1 1\nbroken line\n", "expected 'frame finger phase x y', got 2 fields", 2},
        {"1 0 hover 1 1\n", "phase 'hover' is not began, moved, stationary, ended, canceled or 0-4", 1},
        {"1 0 9 1 1\n", "phase '9'", 1},
        {"0 0 began 1 1\n", "frame '0' is not a number >= 1", 1},
        {"1 x began 1 1\n", "finger 'x' is not a number >= 0", 1},
        {"1 0 began 1 up\n", "position '1 up' is not two numbers", 1},
        {"# ok\n2 0 began 1 1\n1 0 ended 1 1\n", "frame 1 comes after frame 2", 3},
        {"1 0 moved 1 1\n", "finger 0 is not down", 1},
        {"1 0 began 1 1\n2 0 began 1 1\n", "finger 0 begins while it is down", 2},
        {"1 0 began 1 1\n1 0 ended 1 1\n1 0 moved 1 1\n", "finger 0 is not down", 3},
        // What recordings add.
        {"1 dt -0.5\n", "time step '-0.5' is not a number of seconds >= 0", 1},
        {"1 dt nan\n", "time step 'nan'", 1},
        {"1 screen 0 960\n", "screen '0 960' is not two sizes from 16 to 8192 pixels", 1},
        {"1 screen 540 99999\n", "screen '540 99999'", 1},
        // The window's own range: a side the offscreen surface cannot take is the line's fault.
        {"1 dt 0.1\n2 screen 16384 960\n", "screen '16384 960'", 2},
        {"1 screen 540 8193\n", "screen '540 8193'", 1},
        {"1 screen 15 960\n", "screen '15 960'", 1},
        {"1 key F13\n", "key 'F13' is not one of F1 to F12", 1},
        {"2 dt 0.1\n1 dt 0.1\n", "frame 1 comes after frame 2", 2},
        {"seed 1\nseed 2\n", "a second 'seed' line", 2},
        {"seed -1\n", "seed '-1' is not a number >= 0", 1},
        {"1 dt 0.1\nseed 3\n", "'seed' comes after the first frame line", 2},
        {"safe-area 1 2 3\n", "expected 'safe-area' and 4 values, got 3", 1},
        {"safe-area 0 0 -1 0\n", "safe-area inset '-1'", 1},
        {"store [\"PLAYER\"]\n", "store: expected a JSON array [key, value]", 1},
        {"store [\"level\", 4294967296]\n", "store: an integer value does not fit in 32 bits", 1},
        {"store [\"x\", true]\n", "store: the value is not a string", 1},
        {"store [\"x\", 1e300]\n", "store: the value is not a string", 1},
        {"store {\n", "store: ", 1},
        {"3 0 began 1 1\nend 2\n", "the end frame 2 comes before frame 3", 2},
        // Limits: a line, however it is made, and the text as a whole.
        {"1 0 began 1 1\n" + tooLong + "\n", "the line is longer than 4096 characters", 2},
        {std::string(100'000, '\0'), "the line is longer than 4096 characters", 1},
    };
    for (const Case& c : cases) {
        try {
            ParseText(c.text);
            // Unlike FAIL(), this records the failure and goes on, so the remaining cases still
            // run. The text is cut to 80 characters because one case is 100,000 long.
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const std::runtime_error& e) {
            const std::string expected = "touches.txt:" + std::to_string(c.line) + ": " + c.message;
            // Only the start of the message is compared, which lets a case give just the part it
            // cares about, such as "phase '9'".
            EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << c.text.substr(0, 80);
        }
    }
    EXPECT_THROW(TouchScript::Load("/nonexistent/touches.txt"), std::runtime_error);
}

// Endless lines, as a device or a pipe could give: refused past the size limit.
class EndlessLines : public std::streambuf {
  public:
    // Hands out the same line again whenever the reader has used it up and never returns
    // end-of-file, so the stream ends only when the parser stops reading.
    int_type underflow() override {
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

  private:
    // With 4000 characters a line stays below the limit of 4096, so the line check does not stop
    // the parser first. It takes some eight thousand such lines to reach 32 MB.
    std::string line_ = std::string(4000, '#') + "\n";
};

TEST(TouchScript, AnEndlessTextIsRefusedPastTheSizeLimit) {
    EndlessLines source;
    std::istream in(&source);
    try {
        TouchScript::Parse(in, "pipe");
        FAIL() << "an endless text was read to its end";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 32 MB"), std::string::npos) << e.what();
    }
}

TEST(TouchScript, ARecordingsLinesAreReadWithTheTouches) {
    const TouchScript script = ParseText(
        "# Hopline input recording\n"
        "seed 42\n"
        "scene 1-Game\n"
        "safe-area 44 34 0 0.5\n"
        "store [\"PLAYER\", \"{\\\"nickname\\\":\\\"#1\\\",\\\"coins\\\":5,\\\"level\\\":3}\"]\n"
        "store [\"count\", -7]\n"
        "store [\"speedDrag\", 0.25]\n"
        "store [\"nan\", null]\n"
        "1 dt 0.016666668\n"
        "1 screen 540 960\n"
        "2 0 began 10 20\n"
        "3 dt 0.05\n"
        "3 key F1\n"
        "3 key F12\n"
        "3 key Escape\n"
        "3 screen 960 540\n"
        "4 0 ended 10.5 20.25\n"
        "5 0 began 1 2\n"  // a long frame's steps: a tap within one frame
        "5 0 ended 1 2\n"
        "end 6\n");
    const TouchScript::Session& s = script.session();
    // A text holding nothing but touches is not a recording, as the check near the end of this
    // test shows.
    EXPECT_TRUE(script.recorded());
    EXPECT_EQ(s.seed, 42u);
    EXPECT_EQ(s.scene, "1-Game");
    EXPECT_EQ(s.safeArea, (std::array<float, 4>{44, 34, 0, 0.5f}));
    EXPECT_EQ(s.end, 6);
    ASSERT_EQ(s.store.size(), 4u);
    // The '#' inside the JSON text survives, although on touch lines it starts a comment.
    EXPECT_EQ(std::get<std::string>(s.store[0].value), R"({"nickname":"#1","coins":5,"level":3})");
    EXPECT_EQ(std::get<int>(s.store[1].value), -7);
    EXPECT_EQ(std::get<float>(s.store[2].value), 0.25f);
    // JSON has no NaN, so null stands for it and is read back as a float.
    EXPECT_TRUE(std::isnan(std::get<float>(s.store[3].value)));

    EXPECT_EQ(script.TimeStepAt(1), 0.016666668f);
    // A time step holds until the next dt line: frame 2 keeps that of frame 1, and frame 900 that
    // of frame 3.
    EXPECT_EQ(script.TimeStepAt(2), 0.016666668f);
    EXPECT_EQ(script.TimeStepAt(3), 0.05f);
    EXPECT_EQ(script.TimeStepAt(900), 0.05f);
    // The keys come in the order of their lines, and the name Escape is read as Key::Back.
    EXPECT_EQ(script.KeysAt(3), (std::vector<Key>{Key::F1, Key::F12, Key::Back}));
    // Keys belong to their own frame and do not carry over as time steps do. The same goes for the
    // screen size below.
    EXPECT_TRUE(script.KeysAt(2).empty());
    ASSERT_TRUE(script.ScreenAt(3));
    EXPECT_EQ(script.ScreenAt(3)->width, 960);
    EXPECT_FALSE(script.ScreenAt(2));
    // Only the four touch lines count here; time steps, keys and sizes are reached through their
    // own calls.
    ASSERT_EQ(script.lines().size(), 4u);
    EXPECT_EQ(script.lines()[1].event.position, Vec2(10.5f, 20.25f));
    EXPECT_EQ(script.lines()[2].event.action, FingerEvent::Action::Down);
    // The press and release of frame 5 stay two separate lines in file order, so a tap within one
    // frame is not lost.
    EXPECT_EQ(script.lines()[3].event.action, FingerEvent::Action::Up);
    EXPECT_EQ(script.lines()[3].frame, 5);

    EXPECT_FALSE(ParseText("1 0 began 1 1\n").recorded());
    // Without a dt line there is no time step at all, which leaves the choice to the caller.
    EXPECT_FALSE(ParseText("1 0 began 1 1\n").TimeStepAt(1));
}

}  // namespace
}  // namespace engine
