#include "engine/platform/touch_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/asset_error.h"
#include "engine/core/charconv.h"

namespace engine {

namespace {

// Two taps make a double tap when the second begins this soon and this near after the first ends.
constexpr double kTapInterval = 0.5;  // seconds
constexpr float kTapDistance = 40;    // pixels

template <typename T>
bool ParseNumber(const std::string& token, T& value) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = engine::FromChars(token.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParsePhase(const std::string& token, TouchPhase& phase) {
    static const std::map<std::string, TouchPhase> names = {
        {"began", TouchPhase::Began},
        {"moved", TouchPhase::Moved},
        {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended},
        {"canceled", TouchPhase::Canceled},
        {"cancelled", TouchPhase::Canceled},
        {"0", TouchPhase::Began},
        {"1", TouchPhase::Moved},
        {"2", TouchPhase::Stationary},
        {"3", TouchPhase::Ended},
        {"4", TouchPhase::Canceled},
    };
    std::string lower = token;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    auto it = names.find(lower);
    if (it == names.end()) return false;
    phase = it->second;
    return true;
}

}  // namespace

TouchScript TouchScript::Parse(std::istream& in, const std::string& name) {
    TouchScript script;
    std::set<int> down;
    std::set<int> thisFrame;  // fingers with a line in the current frame
    long lastFrame = 0;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        auto fail = [&](const std::string& what) {
            throw AssetError(fmt::format("{}:{}: {}", name, number, what));
        };
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.empty()) continue;
        if (tokens.size() != 5)
            fail(fmt::format("expected 'frame finger phase x y', got {} fields", tokens.size()));
        long frame;
        int finger;
        TouchPhase phase;
        float x = 0, y = 0;
        if (!ParseNumber(tokens[0], frame) || frame < 1)
            fail(fmt::format("frame '{}' is not a number >= 1", tokens[0]));
        if (!ParseNumber(tokens[1], finger) || finger < 0)
            fail(fmt::format("finger '{}' is not a number >= 0", tokens[1]));
        if (!ParsePhase(tokens[2], phase))
            fail(
                fmt::format("phase '{}' is not began, moved, stationary, ended, canceled or 0-4", tokens[2]));
        if (!ParseNumber(tokens[3], x) || !ParseNumber(tokens[4], y) || !std::isfinite(x) ||
            !std::isfinite(y))
            fail(fmt::format("position '{} {}' is not two numbers", tokens[3], tokens[4]));
        if (frame < lastFrame) fail(fmt::format("frame {} comes after frame {}", frame, lastFrame));
        if (frame != lastFrame) thisFrame.clear();
        lastFrame = frame;
        if (!thisFrame.insert(finger).second)
            fail(fmt::format("finger {} has a second line in frame {}", finger, frame));
        const bool isDown = down.count(finger) > 0;
        if (phase == TouchPhase::Began && isDown)
            fail(fmt::format("finger {} begins while it is down", finger));
        if (phase != TouchPhase::Began && !isDown) fail(fmt::format("finger {} is not down", finger));

        Line line{frame, {finger, FingerEvent::Action::Down, {x, y}}, false};
        switch (phase) {
            case TouchPhase::Began:
                down.insert(finger);
                break;
            case TouchPhase::Moved:
                line.event.action = FingerEvent::Action::Move;
                break;
            case TouchPhase::Stationary:
                line.hold = true;
                break;
            case TouchPhase::Ended:
                line.event.action = FingerEvent::Action::Up;
                down.erase(finger);
                break;
            case TouchPhase::Canceled:
                line.event.action = FingerEvent::Action::Cancel;
                down.erase(finger);
                break;
        }
        script.lines_.push_back(line);
    }
    return script;
}

TouchScript TouchScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A folder opens as an empty stream, which would play nothing without a word.
    std::error_code ec;
    if (!in || std::filesystem::is_directory(file, ec))
        throw AssetError(fmt::format("{}: cannot be read", file.string()));
    return Parse(in, file.string());
}

TouchInput::TouchInput() {
    Engine& engine = Engine::current();
    engine.AddPhaseHook(FramePhase::Input, [this, &engine] {
        Update(engine.clock().frameCount, engine.clock().unscaledDeltaTime);
    });
}

TouchInput& TouchInput::Current() {
    return Engine::current().service<TouchInput>();
}

void TouchInput::Post(const FingerEvent& event) {
    pending_.push_back(event);
}

void TouchInput::Play(TouchScript script) {
    script_ = std::move(script);
    scriptNext_ = 0;
}

TouchInput::Finger* TouchInput::Find(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

bool TouchInput::Apply(const FingerEvent& e) {
    Finger* f = Find(e.fingerId);
    if (e.action == FingerEvent::Action::Down) {
        if (f) {
            // Pressed again without a release we heard of: the old contact is cancelled now and
            // the new one begins next frame.
            if (!f->decided) {
                f->phase = TouchPhase::Canceled;
                f->decided = true;
            }
            return false;
        }
        int taps = 1;
        if (clock_ - lastTap_.time <= kTapInterval &&
            glm::distance(e.position, lastTap_.position) <= kTapDistance)
            taps = lastTap_.count + 1;
        fingers_.push_back(
            {e.fingerId, e.position, e.position, e.pressure, e.type, taps, TouchPhase::Began, true});
        return true;
    }
    if (!f) return true;  // a finger that is not down: nothing to move or lift
    // Moves merge into one Moved (or into the end); anything after Began waits a frame.
    if (f->decided && f->phase != TouchPhase::Moved) return false;
    f->position = e.position;
    f->pressure = e.pressure;
    f->decided = true;
    switch (e.action) {
        case FingerEvent::Action::Move:
            f->phase = TouchPhase::Moved;
            break;
        case FingerEvent::Action::Up:
            f->phase = TouchPhase::Ended;
            break;
        case FingerEvent::Action::Cancel:
            f->phase = TouchPhase::Canceled;
            break;
        case FingerEvent::Action::Down:
            break;
    }
    return true;
}

void TouchInput::Update(long frame, float unscaledDt) {
    clock_ += unscaledDt;
    const auto& lines = script_.lines();
    for (; scriptNext_ < lines.size() && lines[scriptNext_].frame <= frame; ++scriptNext_)
        if (!lines[scriptNext_].hold) pending_.push_back(lines[scriptNext_].event);

    for (Finger& f : fingers_) f.decided = false;
    // An event that cannot be applied this frame waits, and so does everything after it for the
    // same finger, so that each finger's events keep their order.
    std::vector<FingerEvent> waiting;
    std::set<int> blocked;
    for (const FingerEvent& e : pending_) {
        if (blocked.count(e.fingerId) || !Apply(e)) {
            waiting.push_back(e);
            blocked.insert(e.fingerId);
        }
    }
    pending_.swap(waiting);

    touches_.clear();
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = t.rawPosition = f.position;
        t.phase = f.decided ? f.phase : TouchPhase::Stationary;
        const bool began = t.phase == TouchPhase::Began;
        t.deltaPosition = began ? Vec2(0) : f.position - f.reported;
        t.deltaTime = began ? 0 : unscaledDt;
        t.tapCount = f.tapCount;
        t.type = f.type;
        t.pressure = f.pressure;
        f.reported = f.position;
        touches_.push_back(t);
        if (t.phase == TouchPhase::Ended) {
            lastTap_.time = clock_;
            lastTap_.position = f.position;
            lastTap_.count = f.tapCount;
        }
    }
    std::erase_if(fingers_, [](const Finger& f) {
        return f.decided && (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled);
    });
}

const std::vector<Touch>& Input::touches() {
    return TouchInput::Current().touches();
}

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

const Touch& Input::GetTouch(int index) {
    const auto& all = touches();
    if (index < 0 || index >= static_cast<int>(all.size()))
        throw std::out_of_range(fmt::format("touch {} of {}", index, all.size()));
    return all[index];
}

void Input::Inject(const Touch& touch) {
    FingerEvent e{touch.fingerId, FingerEvent::Action::Down, touch.position, touch.pressure, touch.type};
    switch (touch.phase) {
        case TouchPhase::Began:
            break;
        case TouchPhase::Moved:
            e.action = FingerEvent::Action::Move;
            break;
        case TouchPhase::Stationary:
            return;
        case TouchPhase::Ended:
            e.action = FingerEvent::Action::Up;
            break;
        case TouchPhase::Canceled:
            e.action = FingerEvent::Action::Cancel;
            break;
    }
    TouchInput::Current().Post(e);
}

}  // namespace engine
