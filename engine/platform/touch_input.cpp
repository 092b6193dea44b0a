#include "engine/platform/touch_input.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

namespace engine {

namespace {

// Two taps make a double tap when the second begins this soon and this near after the first ends.
constexpr double kTapInterval = 0.5;  // seconds
constexpr float kTapDistance = 40;    // pixels

}  // namespace

TouchInput::TouchInput() {
    Engine& engine = Engine::current();
    engine.SetFrameHook(FrameHook::TouchInput, [this, &engine] {
        Update(engine.clock().frameCount, engine.clock().unscaledDeltaTime);
    });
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
    if (frame != frame_) frameTouches_.clear();
    frame_ = frame;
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
        if (t.phase != TouchPhase::Stationary) frameTouches_.push_back(t);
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

const Touch& TouchInput::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range(fmt::format("touch {} of {}", index, touches_.size()));
    return touches_[index];
}

void TouchInput::Inject(const Touch& touch) {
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
    Post(e);
}

}  // namespace engine
