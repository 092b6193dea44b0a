#include "engine/tween/tween_manager.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/tween/tween_node.h"

namespace engine {

namespace {
bool Done(const detail::TweenNode& node) {
    return node.nested || !node.Running();
}
}  // namespace

TweenManager::TweenManager() {
    Engine& engine = Engine::current();
    // Services outlive every frame the engine runs, so the hook never sees a dead manager.
    engine.SetFrameHook(FrameHook::Tweens, [this, &engine] {
        Update(engine.clock().deltaTime, engine.clock().unscaledDeltaTime);
    });
}

// Callbacks are not run: the engine is going away.
TweenManager::~TweenManager() = default;

Tween TweenManager::Add(std::shared_ptr<detail::TweenNode> node) {
    Tween handle(node);
    tweens_.push_back(std::move(node));
    return handle;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    if (updating_) throw std::logic_error("TweenManager::Update called from inside a tween");
    updating_ = true;
    const size_t count = tweens_.size();  // later additions wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenNode> node = tweens_[i];  // a callback may grow tweens_
        if (Done(*node)) continue;
        try {
            node->Advance(node->unscaled ? unscaledDt : scaledDt);
        } catch (const std::exception& e) {
            // One failing setter or callback ends its own tween only.
            Log::Error("tween{}{}: {}", node->id.empty() ? "" : " ", node->id, e.what());
            node->killed = true;
        } catch (...) {
            Log::Error("tween{}{}: unknown error", node->id.empty() ? "" : " ", node->id);
            node->killed = true;
        }
    }
    std::erase_if(tweens_, [](const auto& node) { return Done(*node); });
    updating_ = false;
}

template <typename Match>
int TweenManager::KillMatching(Match&& match, bool complete) {
    int killed = 0;
    // Completing a tween runs its callback, which may start new tweens: those are left alone.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenNode> node = tweens_[i];
        if (Done(*node) || !match(*node)) continue;
        node->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillTarget(ObjectId target, bool complete) {
    return KillMatching([&](const detail::TweenNode& n) { return n.hasTarget && n.target == target; },
                        complete);
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return KillMatching([&](const detail::TweenNode& n) { return n.id == id; }, complete);
}

void TweenManager::KillAll(bool complete) {
    KillMatching([](const detail::TweenNode&) { return true; }, complete);
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (const auto& node : tweens_) n += !Done(*node);
    return n;
}

}  // namespace engine
