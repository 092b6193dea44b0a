#pragma once
// Runs every tween of one engine. Update is called once per frame, in the frame loop's tween
// phase, with the frame's game-time and real-time steps; tweens advance in creation order.
//
// A tween created while Update runs (in a callback or a setter) is first advanced on the next
// frame, so a chain of OnComplete legs loses at most a frame between legs but never runs a leg
// twice in one frame.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager {
  public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager that Tweens:: factories add to; throws std::logic_error when none is set.
    static TweenManager& Current();
    static void SetCurrent(TweenManager* manager);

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
