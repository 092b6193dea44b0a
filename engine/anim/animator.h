#pragma once
// Plays an AnimatorController on the bones under its object. Every enabled Animator advances
// once per frame, in the frame's tween phase (after Update, routines and delayed calls, before
// LateUpdate), on game time; so a trigger set anywhere in Update acts in the same frame. It runs
// the same headless as with a window.
//
// Parameters are addressed by id (StringToHash of the name, computed once by the caller) or by
// name. A trigger stays set until a transition that tests it fires (which consumes it) or it is
// reset. Using a parameter the controller does not declare, or with the wrong type, throws.
//
// Bones are found (by path below this object) on the first advance after the controller is set,
// and their local poses then are their rest poses. Disabling the animator pauses it.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Transform;
class AnimatorSystem;

class Animator final : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    static int StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

    // Starts over: default state, parameters at their defaults, bones bound again.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetTrigger(int id);
    void ResetTrigger(int id);
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    // Multiplies the time of every state.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // Jumps to a state at once, without a cross-fade; an unknown name throws.
    void Play(std::string_view state);
    int currentState() const { return current_.state; }
    const std::string& currentStateName() const;
    bool IsInTransition() const { return fading_; }
    // Time in the current state over its length (not wrapped: 2.5 is halfway through the third
    // loop).
    float normalizedTime() const;

    // One step of `dt` game seconds; the frame loop calls it.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimatorSystem;
    struct Playing {
        int state = 0;
        double time = 0;
    };
    struct Bone {
        Ref<Transform> transform;
        Vec3 restPosition{0};
        Quat restRotation = kIdentity;
        bool movedLastFrame = false, turnedLastFrame = false;
    };

    size_t Parameter(int id, AnimatorParameterType type, const char* use) const;
    const AnimatorController& Controller(const char* use) const;
    void Reset();
    void Bind();
    void TakeTransition();
    void PoseState(const Playing& playing, float weight);
    void ApplyPose();
    // Asks for the lines Advance reads first.
    void Prefetch() const {
        __builtin_prefetch(&controller_);
        __builtin_prefetch(&current_);
    }

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<double> values_;  // one per controller parameter; bools and triggers 0 or 1
    std::vector<Bone> bones_;
    PoseTarget pose_;
    bool bound_ = false;
    Playing current_, previous_;
    bool fading_ = false;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    float speed_ = 1;
    int systemSlot_ = -1;  // place in the engine's list of running animators
};

}  // namespace engine
