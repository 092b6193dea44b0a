/*
 * Writes input as text lines in the syntax that TouchScript::Parse reads back. The constructor
 * writes the header, RecordFrame adds lines for a frame in which something changed or happened,
 * and Finish ends the file. All text goes through Write, which keeps the first error and ignores
 * later calls, so a failure halfway surfaces in Finish and not at the frame where it happened.
 */
#include "engine/platform/touch_recorder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/platform/keyboard.h"

namespace engine {

namespace {

// A NaN leaves the value null, since JSON has no NaN; the script reader turns null back into one.
std::string StoreLine(const KeyValueStore::Entry& e) {
    nlohmann::json value;
    if (const auto* text = std::get_if<std::string>(&e.value)) {
        value = *text;
    } else if (const auto* number = std::get_if<int>(&e.value)) {
        value = *number;
    } else if (const float f = std::get<float>(e.value); !std::isnan(f)) {
        value = static_cast<double>(f);  // exact, and read back as the same float
    }
    const nlohmann::json entry = {e.key, value};
    // Indent -1 keeps the entry on one line, and line breaks inside strings come out escaped, so
    // one entry is one script line. Bytes that are not valid UTF-8 are replaced instead of making
    // dump throw.
    return "store " + entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

TouchRecorder::TouchRecorder(const std::filesystem::path& file, const TouchScript::Session& header)
    : file_(file) {
    out_ = std::fopen(file.c_str(), "w");
    if (!out_)
        throw std::runtime_error(
            fmt::format("{}: cannot be written: {}", file.string(), std::strerror(errno)));
    std::string text = "# Hopline input recording; replay it with ./play --headless --input FILE\n";
    if (header.seed) text += fmt::format("seed {}\n", *header.seed);
    if (header.scene) text += fmt::format("scene {}\n", *header.scene);
    if (const auto& a = header.safeArea)
        text += fmt::format("safe-area {} {} {} {}\n", (*a)[0], (*a)[1], (*a)[2], (*a)[3]);
    // Store entries must come before any frame line, or the reader refuses them.
    for (const KeyValueStore::Entry& e : header.store) text += StoreLine(e);
    Write(text);
}

TouchRecorder::~TouchRecorder() {
    // Without a call to Finish the recording has no end line. Finish clears out_, so the file is
    // not closed twice.
    if (out_) std::fclose(out_);
}

void TouchRecorder::RecordFrame(long frame, float dt, int screenWidth, int screenHeight,
                                const std::vector<Touch>& frameTouches, const Keyboard& keyboard) {
    std::string text;
    // Floats are written in their shortest form that reads back as the same value.
    if (dt != lastDt_) text += fmt::format("{} dt {}\n", frame, dt);
    // It starts at -1, which no real time step equals, so the first recorded frame writes its dt.
    lastDt_ = dt;
    if (screenWidth != lastWidth_ || screenHeight != lastHeight_)
        text += fmt::format("{} screen {} {}\n", frame, screenWidth, screenHeight);
    lastWidth_ = screenWidth;
    lastHeight_ = screenHeight;
    for (size_t i = 0; i < kKeyCount; ++i)
        if (keyboard.pressedInFrame(static_cast<Key>(i)))
            text += fmt::format("{} key {}\n", frame, KeyName(static_cast<Key>(i)));
    for (const Touch& t : frameTouches)
        if (t.phase != TouchPhase::Stationary)
            text += fmt::format("{} {} {} {} {}\n", frame, t.fingerId, TouchPhaseName(t.phase), t.position.x,
                                t.position.y);
    if (!text.empty()) Write(text);
}

bool TouchRecorder::Finish(long lastFrame) {
    // A later call closes nothing and repeats the result of the first.
    if (!out_) return error_.empty();
    // The reader refuses an end frame below 1, so a session without frames gets no end line.
    if (lastFrame > 0) Write(fmt::format("end {}\n", lastFrame));
    // Closing can fail as well; its reason is kept only if no earlier one is.
    if (std::fclose(out_) != 0 && error_.empty()) error_ = std::strerror(errno);
    out_ = nullptr;
    return error_.empty();
}

void TouchRecorder::Write(const std::string& text) {
    if (!out_ || !error_.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0)
        error_ = std::strerror(errno);
}

}  // namespace engine
