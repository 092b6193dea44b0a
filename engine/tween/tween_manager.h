#pragma once
// Runs every tween of one engine: a service of the Engine, created on first use, whose Update
// the frame loop calls once per frame in its tween phase with the frame's game-time and
// real-time steps (tests may call Update directly instead). Tweens advance in creation order.
//
// A tween created while Update runs (in a callback or a setter) is first advanced on the next
// frame, so a chain of OnComplete legs loses at most a frame between legs but never runs a leg
// twice in one frame.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager final : public Service {
  public:
    // Hooks itself into the current Engine's frame loop.
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float scaledDt, float unscaledDt);
    Tween Add(std::shared_ptr<detail::TweenNode> node);

    // Kill the top-level tweens with this target or id (members of sequences go with their
    // sequence). Returns how many were killed.
    int KillTarget(ObjectId target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    void KillAll(bool complete = false);

    // Tweens still to run, sequence members not counted.
    size_t activeCount() const;

  private:
    template <typename Match>
    int KillMatching(Match&& match, bool complete);

    std::vector<std::shared_ptr<detail::TweenNode>> tweens_;  // creation order
    bool updating_ = false;
};

}  // namespace engine
