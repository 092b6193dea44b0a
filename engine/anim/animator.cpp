/*
 * Advances the enabled animators from one list per engine, once in each frame's animator phase. An
 * advance takes at most one transition, moves the playing states' times on, lets their clips
 * gather weighted channels in one pose and then writes that pose to the bones. The parameter
 * setters only store values, which the next advance tests. Setting a controller puts the
 * parameters back to their defaults, so it has to come before any setter.
 */
#include "engine/anim/animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

// The enabled animators of one engine, advanced together in the tween phase.
class AnimatorSystem final : public Service {
  public:
    // The hook captures this service, so the service must live as long as the hook can run.
    AnimatorSystem() {
        Engine& engine = Engine::current();
        engine.SetFrameHook(FrameHook::Animators, [this, &engine] { Tick(engine); });
    }

    void Add(Animator& animator) {
        animator.systemSlot_ = static_cast<int>(slots_.size());
        slots_.push_back(&animator);
    }
    // Empties the slot instead of erasing it: an animator may be disabled while Tick walks the
    // list, and erasing would shift the ones still to come.
    void Remove(Animator& animator) {
        slots_[static_cast<size_t>(animator.systemSlot_)] = nullptr;
        animator.systemSlot_ = -1;
        holes_ = true;
    }

  private:
    void Tick(Engine& engine) {
        const float dt = engine.clock().deltaTime;
        const size_t count = slots_.size();  // animators enabled meanwhile start next frame
        // Goes by index, since an animator enabled during the walk may make the vector move its
        // storage.
        for (size_t i = 0; i < count; ++i) {
            // With thousands of bodies the next animator is rarely in cache: ask for it now.
            if (i + 1 < count && slots_[i + 1]) slots_[i + 1]->Prefetch();
            if (Animator* a = slots_[i]) engine.Call(*a, "Advance", [&] { a->Advance(dt); });
        }
        if (!holes_) return;
        holes_ = false;
        std::erase(slots_, nullptr);
        // Closing the gaps moves animators: {A, null, C} becomes {A, C} and C goes from slot 2 to
        // 1. Without the new numbers a later Remove would empty the wrong slot.
        for (size_t i = 0; i < slots_.size(); ++i) slots_[i]->systemSlot_ = static_cast<int>(i);
    }

    std::vector<Animator*> slots_;  // enabling order; null where one was disabled
    bool holes_ = false;
};

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// Takes an animator that is still listed out of the list, so that Tick is not left with a dangling
// pointer. With no engine or no system there is no list to leave.
Animator::~Animator() {
    if (systemSlot_ < 0 || !Engine::exists()) return;
    if (auto* system = Engine::current().findService<AnimatorSystem>()) system->Remove(*this);
}

// The slot check prevents a second entry, which would advance the animator twice a frame. State
// and times are left alone, so it resumes where it paused.
void Animator::OnEnable() {
    if (systemSlot_ < 0) Engine::current().service<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    if (systemSlot_ >= 0) Engine::current().service<AnimatorSystem>().Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

// Leaves the speed and the place in the running list as they are. Values are stored in the order
// of the controller's parameters, so one index serves both.
void Animator::Reset() {
    current_ = {controller_ ? controller_->defaultState() : 0, 0};
    fading_ = false;
    values_.clear();
    if (controller_) {
        for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    }
    bound_ = false;
}

const AnimatorController& Animator::Controller(const char* use) const {
    if (!controller_) throw std::logic_error(fmt::format("{} on the animator of '{}', which has no controller", use, name()));
    return *controller_;
}

// Turns an id into an index into values_, and throws before any value is touched if the id is
// unknown or the type differs. `use` names the calling operation in the message.
size_t Animator::Parameter(int id, AnimatorParameterType type, const char* use) const {
    const AnimatorController& c = Controller(use);
    int index = c.FindParameter(id);
    if (index < 0) {
        throw std::invalid_argument(fmt::format("{}: the animator of '{}' has no parameter with id {}", use, name(), id));
    }
    const AnimatorParameter& p = c.parameters()[static_cast<size_t>(index)];
    if (p.type != type) {
        throw std::invalid_argument(fmt::format("{}: parameter '{}' of the animator of '{}' has another type", use,
                                                p.name, name()));
    }
    return static_cast<size_t>(index);
}

void Animator::SetTrigger(int id) {
    values_[Parameter(id, AnimatorParameterType::Trigger, "SetTrigger")] = 1;
}
void Animator::ResetTrigger(int id) {
    values_[Parameter(id, AnimatorParameterType::Trigger, "ResetTrigger")] = 0;
}
void Animator::SetFloat(int id, float value) {
    values_[Parameter(id, AnimatorParameterType::Float, "SetFloat")] = value;
}
float Animator::GetFloat(int id) const {
    return static_cast<float>(values_[Parameter(id, AnimatorParameterType::Float, "GetFloat")]);
}
void Animator::SetBool(int id, bool value) {
    values_[Parameter(id, AnimatorParameterType::Bool, "SetBool")] = value ? 1 : 0;
}
bool Animator::GetBool(int id) const {
    return values_[Parameter(id, AnimatorParameterType::Bool, "GetBool")] != 0;
}
// A double holds every int and float exactly, so the getters' conversions back lose nothing.
void Animator::SetInteger(int id, int value) {
    values_[Parameter(id, AnimatorParameterType::Int, "SetInteger")] = value;
}
int Animator::GetInteger(int id) const {
    return static_cast<int>(values_[Parameter(id, AnimatorParameterType::Int, "GetInteger")]);
}

// Restarts the state even if it is already playing. Parameters keep their values, so a trigger
// that is set can still fire at the next advance.
void Animator::Play(std::string_view state) {
    int index = Controller("Play").FindState(state);
    if (index < 0) throw std::invalid_argument(fmt::format("the animator of '{}' has no state '{}'", name(), state));
    current_ = {index, 0};
    fading_ = false;
}

const std::string& Animator::currentStateName() const {
    return Controller("currentStateName").states()[static_cast<size_t>(current_.state)].name;
}

float Animator::normalizedTime() const {
    const AnimatorState& s = Controller("normalizedTime").states()[static_cast<size_t>(current_.state)];
    return static_cast<float>(current_.time / s.length);
}

void Animator::Bind() {
    bound_ = true;
    bones_.clear();
    pose_.rest_.clear();
    for (const std::string& path : controller_->bones()) {
        Transform* t = path.empty() ? &transform() : transform().Find(path);
        if (!t) Log::Warning("the animator of '{}' has no bone '{}' below it", name(), path);
        // A missing bone still gets an entry, with a null transform, so bones_, the rest rotations
        // and the channels keep the same indices as the controller's bone list.
        Bone bone;
        bone.transform = t;
        if (t) {
            bone.restPosition = t->localPosition();
            bone.restRotation = t->localRotation();
        }
        pose_.rest_.push_back(bone.restRotation);
        bones_.push_back(bone);
    }
    pose_.channels_.assign(bones_.size(), {});
}

// Tries the transitions in the controller's order and takes the first that passes, so earlier ones
// have priority.
void Animator::TakeTransition() {
    const auto& parameters = controller_->parameters();
    for (const AnimatorTransition& t : controller_->transitions()) {
        if (t.from == AnimatorController::kAnyState) {
            if (t.to == current_.state && !t.canTransitionToSelf) continue;
        } else if (t.from != current_.state) {
            continue;
        }
        // A negative exit time means there is none. The time compared is not wrapped, so in a
        // looping state an exit time of 0.75 stays reached after the first pass.
        if (t.exitTime >= 0 && normalizedTime() < t.exitTime) continue;
        // With no conditions this is true, so such a transition depends on its exit time alone.
        bool pass = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) {
            double v = values_[static_cast<size_t>(c.parameter)];
            switch (c.mode) {
                case ConditionMode::If: return v != 0;
                case ConditionMode::IfNot: return v == 0;
                case ConditionMode::Greater: return v > c.threshold;
                case ConditionMode::Less: return v < c.threshold;
                // The threshold is rounded to a whole number first: 2.6 is compared as 3.
                case ConditionMode::Equals: return v == std::round(c.threshold);
                case ConditionMode::NotEqual: return v != std::round(c.threshold);
            }
            return false;
        });
        if (!pass) continue;
        // Only the triggers of the transition taken are used up; those of transitions that failed
        // stay set.
        for (const AnimatorCondition& c : t.conditions) {
            if (parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
                values_[static_cast<size_t>(c.parameter)] = 0;
            }
        }
        // A transition during a cross-fade fades from the state being entered; the older one drops.
        fading_ = t.duration > 0;
        previous_ = current_;
        fadeElapsed_ = 0;
        fadeDuration_ = t.duration;
        current_ = {t.to, 0};
        return;  // one transition per frame
    }
}

void Animator::Advance(float dt) {
    if (!controller_ || controller_->states().empty()) return;
    if (!bound_) Bind();
    // The bones are written last: their memory arrives while the clips run.
    for (const Bone& bone : bones_)
        if (const Transform* t = bone.transform.get()) t->PrefetchLocalPose();
    // Comes before the times move, so a state entered now already plays this frame's step.
    TakeTransition();
    const auto& states = controller_->states();
    const double step = static_cast<double>(dt) * speed_;
    current_.time += step * states[static_cast<size_t>(current_.state)].speed;
    if (fading_) {
        previous_.time += step * states[static_cast<size_t>(previous_.state)].speed;
        // The fade follows the animator's speed but not the state's: with dt 0.02, speed 2 and
        // state speed 0.5, the state moves 0.02 and the fade 0.04.
        fadeElapsed_ += static_cast<float>(step);
        if (fadeElapsed_ >= fadeDuration_) fading_ = false;
    }
    // Tested again because the fade may just have ended; the new state then gets full weight at
    // once. Here the duration is above 0, and 0.05 of 0.2 gives weights 0.75 and 0.25.
    if (fading_) {
        float w = fadeElapsed_ / fadeDuration_;
        PoseState(previous_, 1 - w);
        PoseState(current_, w);
    } else {
        PoseState(current_, 1);
    }
    ApplyPose();
}

void Animator::PoseState(const Playing& playing, float weight) {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(playing.state)];
    // A state without a clip adds nothing, and ApplyPose fills its share with the rest pose.
    if (!s.clip) return;
    // At length 2, time 5 plays at 1 when looping and holds at 2 otherwise. A time below 0, from a
    // negative speed, plays as 0.
    double t = s.loop ? std::fmod(playing.time, double(s.length)) : std::min(playing.time, double(s.length));
    pose_.weight_ = weight;
    s.clip(static_cast<float>(std::max(0.0, t)), pose_);
}

void Animator::ApplyPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        PoseTarget::Channel& c = pose_.channels_[i];
        const bool moved = c.positionWeight > 0, turned = c.rotationWeight > 0;
        // Only bones posed now or last frame are written, so others stay free for game code;
        // a bone the clips let go of returns to its rest pose once.
        if (Transform* t = bone.transform.get()) {
            if (moved || bone.movedLastFrame) {
                // The rest pose makes up any missing weight: a total of 1 at weight 0.25 over a
                // rest of 2 gives 1 + 2 * 0.75 = 2.5. At weight 0 this is the rest position
                // itself.
                t->setLocalPosition(c.positionWeight >= 1 ? c.position / c.positionWeight
                                                          : c.position + bone.restPosition * (1 - c.positionWeight));
            }
            if (turned || bone.turnedLastFrame) {
                // The sum is not divided by its weight as the position is, since normalising
                // removes the scale.
                Quat q = c.rotationWeight >= 1 ? c.rotation : c.rotation + bone.restRotation * (1 - c.rotationWeight);
                t->setLocalRotation(q);  // normalised by the transform
            }
        }
        bone.movedLastFrame = moved;
        bone.turnedLastFrame = turned;
        // Cleared for the next frame, or this frame's weights would still count in it.
        c = {};
    }
}

}  // namespace engine
