#pragma once
// A float-to-float curve through keyframes, cubic Hermite between keys (each key's tangents set
// the slopes). Outside its keys a curve holds its end values (Clamp), repeats (Loop) or runs back
// and forth (PingPong), chosen separately before the first key and after the last.
//
// Evaluate takes a double and wraps with fmod on doubles, so a repeating curve sampled at
// distances that grow without bound keeps its precision (x = 1e5 is as good as x = 1).

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are sorted by time; non-finite values throw std::invalid_argument.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys, WrapMode preWrap = WrapMode::Clamp,
                            WrapMode postWrap = WrapMode::Clamp);

    // 0 for a curve without keys.
    float Evaluate(double x) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    WrapMode preWrapMode() const { return preWrap_; }
    WrapMode postWrapMode() const { return postWrap_; }
    void setPreWrapMode(WrapMode mode) { preWrap_ = mode; }
    void setPostWrapMode(WrapMode mode) { postWrap_ = mode; }

    // {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":0},...],"preWrap":"loop",
    //  "postWrap":"pingpong"}. Tangents default to 0 and wraps to "clamp". Throws AssetError whose
    // message begins with `where` and names the offending field ("jumpCurve.keys[2].time: ...").
    static AnimationCurve FromJson(const nlohmann::json& json, std::string_view where = "curve");
    nlohmann::json ToJson() const;

  private:
    // x brought into the keys' span by a Loop or PingPong wrap.
    double Wrap(double x, WrapMode mode) const;

    std::vector<Keyframe> keys_;
    WrapMode preWrap_ = WrapMode::Clamp;
    WrapMode postWrap_ = WrapMode::Clamp;
};

}  // namespace engine
