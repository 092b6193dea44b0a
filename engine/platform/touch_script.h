#pragma once
// A session's input as text: what --input reads and --record-input writes. One line each:
//
//   <frame> <finger> <phase> <x> <y>   a finger; the phase a name (began, moved, stationary, ended,
//                                      canceled) or its number 0-4; x, y pixels from the bottom-left
//   <frame> dt <seconds>               this frame and those after it last this long
//   <frame> screen <width> <height>    the screen has this size from this frame on
//   <frame> key <F1..F12|Escape>       a function key or Escape (Back) goes down in this frame
//   seed <n>                           the random seed the session ran with
//   scene <name>                       the scene it started from
//   safe-area <top> <bottom> <left> <right>
//   store <JSON [key, value]>          an entry of the key-value store at the start (a string,
//                                      an integer, or a float; null is a float's NaN)
//   end <frame>                        the session's last frame
//
// '#' starts a comment, except in a store line, whose JSON may hold one. Frames count from 1 and
// never go back; a finger must be down for any phase but began, and up for began. A finger may
// have several lines in one frame, as a long frame's steps deliver them: they take effect one a
// step, in order, and what the frame's steps cannot take waits for the next frame. A stationary
// line only says the finger is still held (as every frame between its lines does). Everything
// but the finger lines comes from a recording, for a replay of exactly the same frames.

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/key_value_store.h"
#include "engine/platform/keyboard.h"
#include "engine/platform/touch_event.h"

namespace engine {

// A phase as a script names it: "began", "moved", "stationary", "ended", "canceled".
std::string_view TouchPhaseName(TouchPhase phase);

class TouchScript {
  public:
    // Far beyond any line a script needs, and a recording of several hours.
    static constexpr size_t kMaxLineLength = 4096;
    static constexpr uintmax_t kMaxFileSize = uintmax_t{32} << 20;

    struct Line {
        long frame;
        FingerEvent event;
        bool hold;  // a stationary line: nothing to post
    };
    struct TimeStep {
        long frame;
        float seconds;
    };
    struct ScreenSize {
        long frame;
        int width, height;
    };
    struct KeyPress {
        long frame;
        Key key;
    };
    // What a recording says about the run it came from.
    struct Session {
        std::optional<uint64_t> seed;
        std::optional<std::string> scene;
        std::optional<std::array<float, 4>> safeArea;  // top, bottom, left, right
        std::vector<KeyValueStore::Entry> store;
        std::optional<long> end;
    };

    // Throws AssetError "<name>:<line>: <what is wrong>", also for a line or a text past the
    // limits above. A leading UTF-8 byte-order mark is skipped.
    static TouchScript Parse(std::istream& in, const std::string& name);
    static TouchScript Load(const std::filesystem::path& file);  // also when it cannot be read

    const std::vector<Line>& lines() const { return lines_; }
    const Session& session() const { return session_; }
    // The time step in force at `frame`, when the script sets one.
    std::optional<float> TimeStepAt(long frame) const;
    // The screen size set exactly at `frame`.
    std::optional<ScreenSize> ScreenAt(long frame) const;
    std::vector<Key> KeysAt(long frame) const;
    // Whether it carries anything of a recorded run beyond touches.
    bool recorded() const;

  private:
    class Reader;
    std::vector<Line> lines_;
    std::vector<TimeStep> timeSteps_;
    std::vector<ScreenSize> screens_;
    std::vector<KeyPress> keys_;
    Session session_;
};

}  // namespace engine
