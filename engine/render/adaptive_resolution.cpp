/*
 * Turns recent frame intervals into a resolution scale: old frames leave the window, the rest must
 * be enough to judge, and their median decides whether the scale falls, rises or stays.
 */
#include "engine/render/adaptive_resolution.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

AdaptiveResolution::AdaptiveResolution(AdaptiveResolutionOptions options) : options_(options) {}

float AdaptiveResolution::Frame(double nowMs, double intervalMs) {
    frames_.push_back({nowMs, intervalMs});
    // Old frames stay while minFrames or fewer are held: at 400 ms a frame the 1000 ms window
    // covers only three, too few to judge.
    while (static_cast<int>(frames_.size()) > options_.minFrames &&
           frames_.front().at <= nowMs - options_.windowMs)
        frames_.pop_front();
    std::vector<double> intervals;
    double span = 0;
    for (const Shown& f : frames_) {
        intervals.push_back(f.interval);
        span += f.interval;
    }
    if (static_cast<int>(intervals.size()) < options_.minFrames || span < options_.minSpanMs) return scale_;
    const auto middle = intervals.begin() + static_cast<std::ptrdiff_t>(intervals.size() / 2);
    std::nth_element(intervals.begin(), middle, intervals.end());
    const double median = *middle;

    // A frame's cost goes with its pixels, the square of the scale.
    const float towardsAim = static_cast<float>(std::sqrt(options_.aimMs / median));
    // Cost follows the square of the scale, hence the root: a 56 ms median at scale 1 gives
    // sqrt(28 / 56), about 0.71.
    float next = scale_;
    if (median > options_.slowMs)
        next = scale_ * towardsAim;
    else if (median < options_.fastMs)
        next = scale_ * std::min(towardsAim, options_.maxRise);
    next = std::clamp(next, options_.minScale, 1.0f);
    if (next > 0.97f) next = 1;  // nobody sees the last few percent, and 1 costs no extra pass
    if (std::abs(next - scale_) < 0.01f) return scale_;
    scale_ = next;
    frames_.clear();
    return scale_;
}

}  // namespace engine
