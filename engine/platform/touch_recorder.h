#pragma once
// Writes a session's input as a touch script (see touch_script.h) while it runs: the header
// first, then after each frame its time step and screen size when they change, the function keys
// pressed, and every touch but a held finger's. Each frame is flushed as it ends, so a recording
// of a session that crashed is good up to its last frame.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/touch_event.h"
#include "engine/platform/touch_script.h"

namespace engine {

class Keyboard;

class TouchRecorder {
  public:
    // Creates or truncates `file`; throws std::runtime_error naming it when it cannot.
    TouchRecorder(const std::filesystem::path& file, const TouchScript::Session& header);
    ~TouchRecorder();
    TouchRecorder(const TouchRecorder&) = delete;
    TouchRecorder& operator=(const TouchRecorder&) = delete;

    // `dt` is the frame's own time, however many steps it ran as; `frameTouches` and the
    // keyboard's presses are those of all its steps (TouchInput::frameTouches).
    void RecordFrame(long frame, float dt, int screenWidth, int screenHeight,
                     const std::vector<Touch>& frameTouches, const Keyboard& keyboard);
    // Writes the end line and closes the file. False, with the reason in error(), when any
    // write of the recording failed.
    bool Finish(long lastFrame);
    const std::string& error() const { return error_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    void Write(const std::string& text);

    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
    std::string error_;
    float lastDt_ = -1;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace engine
