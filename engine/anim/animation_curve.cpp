/*
 * Evaluates keyframe curves and converts them to and from JSON. Construction checks and sorts the
 * keys, and evaluation relies on that order for its binary search. A lookup first brings a
 * position outside the keys back into their span, or returns an end value, then blends the two
 * keys around it. Loading throws at the first fault, so a curve is either read whole or not made.
 */
#include "engine/anim/animation_curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/asset_error.h"

namespace engine {

namespace {

constexpr std::pair<WrapMode, std::string_view> kWrapNames[] = {
    {WrapMode::Clamp, "clamp"}, {WrapMode::Loop, "loop"}, {WrapMode::PingPong, "pingpong"}};

std::string_view NameOf(WrapMode mode) {
    for (auto [m, name] : kWrapNames)
        if (m == mode) return name;
    return "clamp";
}

[[noreturn]] void Fail(const std::string& field, std::string_view problem) {
    throw AssetError(fmt::format("{}: {}", field, problem));
}

float NumberAt(const nlohmann::json& object, const char* member, const std::string& where, bool required) {
    auto it = object.find(member);
    std::string field = fmt::format("{}.{}", where, member);
    // An absent optional member counts as 0, but one that is present as null still fails the
    // number test.
    if (it == object.end()) {
        if (required) Fail(field, "missing");
        return 0;
    }
    if (!it->is_number()) Fail(field, fmt::format("expected a number, got {}", it->type_name()));
    float value = it->get<float>();
    // Checked after narrowing to float, so 1e39, which a double can hold, is refused too.
    if (!std::isfinite(value)) Fail(field, "not a finite number");
    return value;
}

WrapMode WrapAt(const nlohmann::json& object, const char* member, const std::string& where) {
    auto it = object.find(member);
    if (it == object.end()) return WrapMode::Clamp;
    std::string field = fmt::format("{}.{}", where, member);
    if (it->is_string()) {
        for (auto [mode, name] : kWrapNames)
            if (it->get<std::string>() == name) return mode;
    }
    Fail(field, fmt::format("expected \"clamp\", \"loop\" or \"pingpong\", got {}", it->dump()));
}

// Typos in an asset should fail loudly, not fall back to a default.
void RejectUnknown(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                   const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Fail(fmt::format("{}.{}", where, key), "unknown member");
        }
    }
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, WrapMode preWrap, WrapMode postWrap)
    : keys_(std::move(keys)), preWrap_(preWrap), postWrap_(postWrap) {
    // This has to come before the sort: a NaN time would break the ordering that sorting needs.
    for (const Keyframe& k : keys_) {
        if (!std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
            !std::isfinite(k.outTangent)) {
            throw std::invalid_argument("animation curve keys must be finite numbers");
        }
    }
    // Stable, so keys sharing a time keep their given order and form a step: the curve runs up to
    // the first one's value and continues from the last one's.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

double AnimationCurve::Wrap(double x, WrapMode mode) const {
    const double start = keys_.front().time, span = double(keys_.back().time) - start;
    // Needs a span above zero, which Evaluate makes sure of. With keys from 0 to 2, x = 5 loops to
    // 1 and x = -0.5 to 1.5; in a ping-pong the period is 4, so x = 3 runs back to 1.
    const double period = mode == WrapMode::PingPong ? 2 * span : span;
    double m = std::fmod(x - start, period);
    // fmod keeps the sign of its first argument, so positions before the first key need one more
    // period.
    if (m < 0) m += period;
    return start + (m > span ? period - m : m);  // only a ping-pong goes past one span
}

float AnimationCurve::Evaluate(double x) const {
    if (keys_.empty()) return 0;
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (x < first.time || x > last.time) {
        WrapMode mode = x < first.time ? preWrap_ : postWrap_;
        // A curve of one instant has nothing to repeat.
        if (mode == WrapMode::Clamp || last.time <= first.time)
            return x < first.time ? first.value : last.value;
        x = Wrap(x, mode);
    }
    // Finds the first key strictly later than x, so a position exactly on a key belongs to the
    // segment that key starts.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), x,
                                 [](double v, const Keyframe& k) { return v < k.time; });
    if (next == keys_.end()) return last.value;
    if (next == keys_.begin()) return first.value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Above zero even among keys with equal times, since a is at or before x and b is after it.
    const double dt = double(b.time) - a.time;
    const double s = (x - a.time) / dt;
    const double s2 = s * s, s3 = s2 * s;
    // Hermite weights; the tangents are slopes per unit of time, hence the factor dt. With flat
    // keys (0, 0) and (2, 4), x = 0.5 gives s = 0.25 and h01 = 0.15625, so the result is 0.625.
    const double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return static_cast<float>(h00 * a.value + h10 * dt * a.outTangent + h01 * b.value +
                              h11 * dt * b.inTangent);
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json, std::string_view where) {
    std::string base(where);
    if (!json.is_object())
        Fail(base, fmt::format("expected an object with \"keys\", got {}", json.type_name()));
    RejectUnknown(json, {"keys", "preWrap", "postWrap"}, base);
    auto keysIt = json.find("keys");
    if (keysIt == json.end()) Fail(base + ".keys", "missing");
    if (!keysIt->is_array())
        Fail(base + ".keys", fmt::format("expected an array, got {}", keysIt->type_name()));
    // An empty array is accepted and gives a curve that evaluates to 0. Keys may come in any
    // order, and errors name their index in the array.
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < keysIt->size(); ++i) {
        const nlohmann::json& k = (*keysIt)[i];
        std::string field = fmt::format("{}.keys[{}]", base, i);
        if (!k.is_object()) Fail(field, fmt::format("expected an object, got {}", k.type_name()));
        RejectUnknown(k, {"time", "value", "inTangent", "outTangent"}, field);
        keys.push_back({NumberAt(k, "time", field, true), NumberAt(k, "value", field, true),
                        NumberAt(k, "inTangent", field, false), NumberAt(k, "outTangent", field, false)});
    }
    return AnimationCurve(std::move(keys), WrapAt(json, "preWrap", base), WrapAt(json, "postWrap", base));
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : keys_) {
        keys.push_back(
            {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    }
    return {{"keys", std::move(keys)}, {"preWrap", NameOf(preWrap_)}, {"postWrap", NameOf(postWrap_)}};
}

}  // namespace engine
