#pragma once
// The description of an animation state machine, built once by content code and shared by every
// Animator that plays it. States play procedural clips; transitions between them fire on
// triggers, parameter conditions and exit times, and cross-fade over a duration.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("jump", AnimatorParameterType::Trigger);
//   int leg = c->AddBone("Body/LegL");
//   int run = c->AddState("run", [leg](float t, PoseTarget& pose) { pose.SetLocalEulerAngles(leg, ...); });
//   int jump = c->AddState("jump", ..., 0.4f, false);
//   c->AddAnyStateTransition(jump, 0.1f).OnTrigger("jump");
//   c->AddTransition(jump, run, 0.2f).AfterExitTime(1);

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Where clips write a pose: local positions and rotations of the controller's bones, weighted by
// the share of the state being posed. Bones a state leaves alone blend towards their rest pose.
class PoseTarget {
  public:
    // `bone` is an index from AnimatorController::AddBone; out of range throws std::out_of_range.
    void SetLocalPosition(int bone, const Vec3& position);
    void SetLocalRotation(int bone, const Quat& rotation);
    void SetLocalEulerAngles(int bone, const Vec3& degrees) { SetLocalRotation(bone, Euler(degrees)); }
    // Share of the state being posed, 0..1 (below 1 during a cross-fade).
    float weight() const { return weight_; }

  private:
    friend class Animator;
    struct Channel {
        Vec3 position{0};
        Quat rotation{0, 0, 0, 0};  // weighted sum, aligned with the rest rotation
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    Channel& At(int bone);

    std::vector<Channel> channels_;
    std::vector<Quat> rest_;  // sign reference for blending rotations
    float weight_ = 1;
};

// A clip poses the bones for `time` seconds into its state (wrapped for looping states).
using AnimationClip = std::function<void(float time, PoseTarget& pose)>;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// If / IfNot: bool or trigger set or not; Greater / Less: float or int; Equals / NotEqual: int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    int id;
    AnimatorParameterType type;
    float defaultValue;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float length;  // seconds of one play through
    bool loop;
    float speed;
};

struct AnimatorCondition {
    int parameter;  // index into parameters()
    ConditionMode mode;
    float threshold;
};

struct AnimatorTransition {
    int from = -1;  // AnimatorController::kAnyState for a transition from any state
    int to = 0;
    float duration = 0;  // cross-fade, seconds
    float exitTime = -1;  // fires only once the source's normalized time reaches it; < 0: no exit time
    bool canTransitionToSelf = false;
    std::vector<AnimatorCondition> conditions;
};

class AnimatorController {
  public:
    static constexpr int kAnyState = -1;

    // The id of a parameter name (FNV-1a), the same as Animator::StringToHash.
    static int StringToHash(std::string_view name);

    // Returns the parameter's id. Names must be unique (and so must their hashes).
    int AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    // A transform under the animated object, by a '/'-separated path of names ("" is the object
    // itself). Returns the bone index clips use.
    int AddBone(std::string path);
    // Returns the state index. The first state added is the default one. length must be > 0.
    int AddState(std::string name, AnimationClip clip, float length = 1, bool loop = true, float speed = 1);
    void SetDefaultState(int state);

    class TransitionBuilder {
      public:
        TransitionBuilder& OnTrigger(std::string_view parameter);
        TransitionBuilder& When(std::string_view parameter, ConditionMode mode, float threshold = 0);
        TransitionBuilder& AfterExitTime(float normalizedTime);
        TransitionBuilder& CanTransitionToSelf(bool can = true);

      private:
        friend class AnimatorController;
        TransitionBuilder(AnimatorController& c, size_t index) : controller_(c), index_(index) {}
        AnimatorTransition& get() { return controller_.transitions_[index_]; }
        AnimatorController& controller_;
        size_t index_;
    };
    // Transitions are tried in the order they were added, those from any state first.
    TransitionBuilder AddTransition(int from, int to, float duration = 0.1f);
    TransitionBuilder AddAnyStateTransition(int to, float duration = 0.1f) {
        return AddTransition(kAnyState, to, duration);
    }

    // Index of the parameter with this id, or -1.
    int FindParameter(int id) const;
    // Index of the state with this name, or -1.
    int FindState(std::string_view name) const;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<std::string>& bones() const { return bones_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

  private:
    void CheckState(int state, const char* what) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<std::string> bones_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;  // any-state ones first
    int defaultState_ = 0;
};

}  // namespace engine
