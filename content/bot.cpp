#include "content/bot.h"

#include <algorithm>
#include <cmath>

#include "content/ui/button_taps.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/menu_director.h"
#include "game/level/collectable.h"
#include "game/level/end_game_multiplier.h"
#include "game/runner/character.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"
#include "game/ui/finger_swipe_anim.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_result.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using game::GameParameters;
using game::PlayerManager;

constexpr int kFinger = 1;
constexpr int kTapWaitFrames = 15;    // lets a tapped screen change before the next tap
constexpr int kReactionFrames = 20;   // a button is pressed once it has been up this long
constexpr float kStep = 3;            // a released hop's peak is a multiple of this
constexpr float kFollowerWorth = 10;  // in coins: each follower is one more target in the flight
constexpr float kLoss = 1e6f;
constexpr float kSample = 0.05f;  // units along the track between tested body positions
// However long a loop or tall a hop the tuning makes, a decision looks at no more than these.
constexpr int kMaxSamples = 4096;
constexpr int kMaxPeaks = 32;
constexpr int kWanderFrames = 20;
constexpr float kCarelessSlipChance = 0.6f;  // that a loop gets a random height

// The runner's own frame: d along the course from where walkedDistance is 0, y up from its
// ground, x sideways.
struct Frame {
    Vec3 origin, right, up, forward;

    explicit Frame(const PlayerManager& runner)
        : right(runner.transform().right()),
          up(runner.transform().up()),
          forward(runner.transform().forward()) {
        origin = runner.RunnerPosition() - forward * runner.walkedDistance;
    }
    // Bounds as ranges along the frame's axes: x, y, d.
    struct Box {
        float x0, x1, y0, y1, d0, d1;
    };
    Box Of(const engine::Bounds& b) const {
        const Vec3 c = b.center - origin;
        auto half = [&](const Vec3& axis) { return glm::dot(glm::abs(axis), b.extents); };
        const float x = glm::dot(c, right), y = glm::dot(c, up), d = glm::dot(c, forward);
        return {x - half(right), x + half(right),   y - half(up),
                y + half(up),    d - half(forward), d + half(forward)};
    }
};

float BodyRadius(const PlayerManager& runner) {
    const engine::Collider* c =
        runner.model ? runner.model->gameObject().GetComponent<engine::Collider>() : nullptr;
    return c ? c->bounds().extents.x : 0.5f;
}

// Whether the body, flying loop `loop` with peak `peak`, comes within `radius` of the box.
bool Touches(const Frame::Box& box, int loop, float peak, float radius) {
    const GameParameters& p = GameParameters::Instance();
    const float L = p.JumpLength();
    const float from = std::max(box.d0 - radius, loop * L);
    const float to = std::min(box.d1 + radius, (loop + 1) * L);
    const float side = std::max({box.x0, 0.0f, -box.x1});
    const float stride = std::max(kSample, (to - from) / kMaxSamples);
    float d = from;
    for (int i = 0; i <= kMaxSamples && d <= to; ++i, d += stride) {
        const float curve = p.jumpCurve.Evaluate(d / L);
        const float h = curve * peak + (1 - curve) * p.jumpCorrection;
        const float along = std::max({box.d0 - d, 0.0f, d - box.d1});
        const float up = std::max({box.y0 - h, 0.0f, h - box.y1});
        if (along * along + up * up + side * side < radius * radius) return true;
    }
    return false;
}

// What touching a pick-up is worth, in coins.
float Worth(const game::Collectable& c, int followers) {
    if (c.IsCoin()) return static_cast<float>(c.collectableValue);
    if (c.collectableValue > 0) return kFollowerWorth * c.collectableValue;
    if (c.collectableValue == 0) return 0;
    if (followers == 0) return -kLoss;
    return -kFollowerWorth * std::min(-c.collectableValue, followers);
}

bool HandShown() {
    const game::MenuDirector* menu = game::MenuDirector::instance.get();
    const game::PanelGame* panel = menu ? menu->panelGame.get() : nullptr;
    return panel && panel->finger && panel->finger->gameObject().activeInHierarchy();
}

Vec2 HoldPoint() {
    engine::Screen& screen = engine::Engine::current().service<engine::Screen>();
    return {screen.width() * 0.5f, screen.height() * 0.3f};
}

}  // namespace

std::vector<Vec2> ShownButtons() {
    // The bot watches the win card's reveal to its end, as a player reading the reward does.
    const game::MenuDirector* menu = game::MenuDirector::instance.get();
    const engine::GameObject* skip =
        menu && menu->panelGameOver ? menu->panelGameOver->revealSkip.get() : nullptr;
    std::vector<Vec2> shown;
    for (const engine::ui::Button* b : ui::PressableButtons())
        if (&b->gameObject() != skip) shown.push_back(b->rectTransform().screenCenter());
    return shown;
}

Bot::Bot(BotStyle style) : style_(style) {}

void Bot::Send(engine::TouchPhase phase, Vec2 at) {
    engine::Touch t;
    t.fingerId = kFinger;
    t.phase = phase;
    t.position = at;
    engine::Engine::current().service<engine::TouchInput>().Inject(t);
    sent_ = true;
    at_ = at;
}

void Bot::Hold(bool down, Vec2 at) {
    if (sent_ || down == down_) return;
    Send(down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, down ? at : at_);
    down_ = down;
}

void Bot::Tap(Vec2 at) {
    Send(engine::TouchPhase::Began, at);
    tapLift_ = true;
    tapWait_ = kTapWaitFrames;
}

void Bot::Step() {
    sent_ = false;
    if (tapLift_) {
        Send(engine::TouchPhase::Ended, at_);
        tapLift_ = false;
        return;
    }
    if (tapWait_ > 0) --tapWait_;
    const game::GameDirector* director = game::GameDirector::instance.get();
    const game::GameManager* holder = game::GameManager::instance.get();
    if (!director || !holder) return;
    const game::GameState state = holder->gameState();
    const PlayerManager* runner = director->players.empty() ? nullptr : director->players[0].get();
    if (runner && runner->HasBody() && state == game::GameState::Game &&
        (runner->statePlayer == game::StatePlayer::Movement || style_ == BotStyle::hold)) {
        Run(*runner);
        return;
    }
    plannedLoop_ = INT_MIN;
    if (runner && runner->HasBody() && state == game::GameState::EndPhase) {
        EndPhase(*runner);
        return;
    }
    Hold(false, at_);
    const std::vector<Vec2> shown = ShownButtons();
    seenFrames_ = shown.empty() ? 0 : seenFrames_ + 1;
    if (down_ || sent_ || tapWait_ > 0 || seenFrames_ < kReactionFrames) return;
    Tap(shown.front());
}

void Bot::Run(const PlayerManager& runner) {
    if (style_ == BotStyle::hold) {
        Hold(true, HoldPoint());
        return;
    }
    const GameParameters& p = GameParameters::Instance();
    const float L = p.JumpLength();
    const int loop = PlayerManager::GetLoop(runner.walkedDistance);
    if (loop != plannedLoop_) {
        // A new loop: its hold decides the next one's hop, unless that hop is the exit's.
        plannedLoop_ = loop;
        if (style_ == BotStyle::idle || loop + 1 == PlayerManager::CrownLoop())
            targetPeak_ = p.jumpHeight;
        else
            targetPeak_ = style_ == BotStyle::careless && engine::Random::Value() < kCarelessSlipChance
                              ? RandomPeak()
                              : ChoosePeak(runner, loop + 1);
        holdDone_ = targetPeak_ <= p.jumpHeight;
    }
    if (!holdDone_ && down_) {
        // Let go once the hold rounds to the target, and always before the loop ends: a hold
        // carried over would count for the next loop too.
        const float stride = engine::Engine::current().clock().stepDeltaTime() * p.speedForward * 1.5f;
        holdDone_ = runner.GetJumpHeight(loop) >= targetPeak_ - kStep / 4 ||
                    runner.walkedDistance + 2 * stride >= (loop + 1) * L;
    }
    Hold(!holdDone_, HoldPoint());
}

float Bot::ChoosePeak(const PlayerManager& runner, int loop) const {
    const GameParameters& p = GameParameters::Instance();
    const Frame frame(runner);
    const float radius = BodyRadius(runner);
    const int followers = static_cast<int>(game::SpawnedCharacters::Instance()->spawnedCharacters.size());
    std::vector<std::pair<Frame::Box, float>> ahead;  // pick-ups that loop may reach, with their worth
    const float L = p.JumpLength();
    for (const game::Collectable* c : engine::FindObjectsOfType<game::Collectable>()) {
        if (c->collected || c->IsExit()) continue;
        const engine::Collider* collider = c->gameObject().GetComponent<engine::Collider>();
        if (!collider || !collider->isActiveAndEnabled()) continue;
        const Frame::Box box = frame.Of(collider->bounds());
        if (box.d1 + radius < loop * L || box.d0 - radius > (loop + 1) * L) continue;
        ahead.emplace_back(box, Worth(*c, followers));
    }
    float best = p.jumpHeight, bestScore = -INFINITY;
    float peak = p.jumpHeight;
    for (int i = 0; i < kMaxPeaks && peak <= p.jumpHeightHolding + 0.01f; ++i, peak += kStep) {
        float score = 0;
        for (const auto& [box, worth] : ahead) {
            // Clear what costs by a safe margin; count on reaching what pays only well inside it.
            const float reach = worth < 0 ? radius + 0.25f : radius - 0.15f;
            if (Touches(box, loop, peak, reach)) score += worth;
        }
        if (score > bestScore) {
            best = peak;
            bestScore = score;
        }
    }
    return best;
}

float Bot::RandomPeak() const {
    const GameParameters& p = GameParameters::Instance();
    const auto steps = static_cast<int>(
        std::min(std::round((p.jumpHeightHolding - p.jumpHeight) / kStep), float{kMaxPeaks - 1}));
    return p.jumpHeight + kStep * static_cast<float>(engine::Random::Range(0, steps + 1));
}

void Bot::EndPhase(const PlayerManager& runner) {
    const Vec2 fire = HoldPoint();
    switch (runner.statePlayer) {
        case game::StatePlayer::Movement:  // hopping on to the cannon
            Hold(style_ == BotStyle::hold, style_ == BotStyle::hold ? HoldPoint() : at_);
            return;
        case game::StatePlayer::Waiting:  // in the cannon: fire when the hand says so
            if (style_ == BotStyle::idle || style_ == BotStyle::hold) {
                Hold(false, at_);
                if (HandShown() && !down_ && !sent_ && tapWait_ == 0) Tap(fire);
            } else if (HandShown()) {
                Hold(true, fire);
            }
            return;
        case game::StatePlayer::EndGame: {
            if (style_ == BotStyle::idle || style_ == BotStyle::hold) return;
            if (!down_) {
                Hold(true, fire);
                return;
            }
            const GameParameters& p = GameParameters::Instance();
            float s;
            if (style_ == BotStyle::careless) {
                if (--wanderFrames_ <= 0) {
                    wander_ = engine::Random::Range(-1.0f, 1.0f);
                    wanderFrames_ = kWanderFrames;
                }
                s = wander_ * p.maxDragForce;
            } else {
                s = std::clamp(TargetOffset(runner), -p.maxDragForce, p.maxDragForce);
            }
            const Vec2 to = StickFor(s);
            if (!sent_ && to != at_) Send(engine::TouchPhase::Moved, to);
            return;
        }
        default:
            return;
    }
}

float Bot::TargetOffset(const PlayerManager& runner) const {
    const Vec3 at = runner.transform().position();
    const Vec3 forward = runner.transform().forward(), right = runner.transform().right();
    // The nearest row still ahead, then its best target.
    struct Seen {
        float ahead, side, value;
    };
    std::vector<Seen> targets;
    float nearest = INFINITY;
    for (const game::EndGameMultiplier* t : engine::FindObjectsOfType<game::EndGameMultiplier>()) {
        const engine::Collider* c = t->gameObject().GetComponent<engine::Collider>();
        if (!c || !c->isActiveAndEnabled()) continue;  // taken
        const engine::Bounds b = c->bounds();
        const float ahead = glm::dot(b.center - at, forward) + glm::dot(glm::abs(forward), b.extents);
        if (ahead < 0) continue;
        targets.push_back({ahead, glm::dot(b.center - at, right), t->value});
        nearest = std::min(nearest, ahead);
    }
    float side = 0, value = -INFINITY;
    for (const Seen& s : targets)
        if (s.ahead < nearest + 0.5f && s.value > value) {
            value = s.value;
            side = s.side;
        }
    return side;
}

Vec2 Bot::StickFor(float s) const {
    const GameParameters& p = GameParameters::Instance();
    const float w = static_cast<float>(engine::Engine::current().service<engine::Screen>().width());
    const Vec2 start = HoldPoint();
    float x = start.x;
    if (p.controlType == GameParameters::ControlType::ChangeSpeed) {
        // The stick: an offset beyond the dead zone, growing to maxDragForce at full reach.
        const float u = p.maxDragForce > 0 ? s / p.maxDragForce : 0;
        if (std::abs(u) > 1e-3f) {
            const float m = p.deadzone + (1 - p.deadzone) * std::min(std::abs(u), 1.0f);
            x += std::copysign(m * w / p.dragSensitivity, u);
        }
    } else {
        // The finger's movement since the last event is the step.
        x = p.speedDrag > 0 ? at_.x + s / p.speedDrag * w / p.dragSensitivity : at_.x;
    }
    return {std::clamp(x, 0.0f, w), start.y};
}

}  // namespace content
