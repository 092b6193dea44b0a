/*
 * Holds the two halves of state-machine animation: the weighted sums that clips write their poses
 * into, and the tables of parameters, bones, states and transitions that describe the machine.
 * Content code fills the tables by index, so parameters and states have to be added before the
 * transitions that refer to them. Mistakes in building throw at the call that makes them, which
 * lets conditions hold plain positions in the tables. Parameters, bones and states are only ever
 * appended, so their indices stay good; transitions are inserted in order of priority and can
 * move.
 */
#include "engine/anim/animator_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

PoseTarget::Channel& PoseTarget::At(int bone) {
    if (bone < 0 || static_cast<size_t>(bone) >= channels_.size()) {
        throw std::out_of_range(fmt::format("bone index {} out of range ({} bones)", bone, channels_.size()));
    }
    return channels_[static_cast<size_t>(bone)];
}

// Adds to a running sum and does not replace it. With x = 4 at weight 0.25 and x = 8 at weight
// 0.75 the channel ends at x = 7 with a positionWeight of 1. A bone no clip touches keeps a weight
// of 0.
void PoseTarget::SetLocalPosition(int bone, const Vec3& position) {
    Channel& c = At(bone);
    c.position += position * weight_;
    c.positionWeight += weight_;
}

// At() has to come first: its range check also guards the index into rest_, which must hold one
// rotation per channel. The sum is not normalized here, and blending differing rotations leaves it
// shorter than unit length.
void PoseTarget::SetLocalRotation(int bone, const Quat& rotation) {
    Channel& c = At(bone);
    // q and -q are the same rotation; summing both would cancel them out.
    Quat q = glm::dot(rotation, rest_[static_cast<size_t>(bone)]) < 0 ? -rotation : rotation;
    c.rotation = c.rotation + q * weight_;
    c.rotationWeight += weight_;
}

int AnimatorController::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps ids equal across platforms whose plain char is signed or
    // not; the multiplication wraps at 32 bits.
    for (unsigned char ch : name) {
        hash ^= ch;
        hash *= 16777619u;
    }
    // Hashes with the top bit set become negative ids, so a negative id is valid and cannot serve
    // as a "none" value.
    return static_cast<int>(hash);
}

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    int id = StringToHash(name);
    // Lookup goes by id alone, so two names with one hash could not be told apart and the second
    // is refused.
    for (const AnimatorParameter& p : parameters_) {
        if (p.id == id) {
            throw std::invalid_argument(p.name == name
                                            ? fmt::format("animator parameter '{}' added twice", name)
                                            : fmt::format("animator parameters '{}' and '{}' hash alike", p.name, name));
        }
    }
    parameters_.push_back({std::move(name), id, type, defaultValue});
    return id;
}

// Adding a path again gives back its first index, so clips that name the same bone write to one
// channel.
int AnimatorController::AddBone(std::string path) {
    auto it = std::find(bones_.begin(), bones_.end(), path);
    if (it != bones_.end()) return static_cast<int>(it - bones_.begin());
    bones_.push_back(std::move(path));
    return static_cast<int>(bones_.size()) - 1;
}

int AnimatorController::AddState(std::string name, AnimationClip clip, float length, bool loop, float speed) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(length > 0)) throw std::invalid_argument(fmt::format("animator state '{}' needs a length above 0", name));
    if (FindState(name) >= 0) throw std::invalid_argument(fmt::format("animator state '{}' added twice", name));
    states_.push_back({std::move(name), std::move(clip), length, loop, speed});
    return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::CheckState(int state, const char* what) const {
    if (state < 0 || static_cast<size_t>(state) >= states_.size()) {
        throw std::out_of_range(fmt::format("{} state index {} out of range ({} states)", what, state, states_.size()));
    }
}

void AnimatorController::SetDefaultState(int state) {
    CheckState(state, "default");
    defaultState_ = state;
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(int from, int to, float duration) {
    if (from != kAnyState) CheckState(from, "transition source");
    CheckState(to, "transition destination");
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.duration = std::max(0.0f, duration);
    // Any-state transitions are tried first; within each group, in the order added.
    auto at = from == kAnyState ? std::find_if(transitions_.begin(), transitions_.end(),
                                               [](const AnimatorTransition& x) { return x.from != kAnyState; })
                                : transitions_.end();
    // Taken before the insert, which invalidates the iterator. With two any-state transitions and
    // one ordinary one stored, a new any-state transition gets index 2 and the ordinary one moves
    // to 3. A builder finds its transition by this index, so finish its chain before adding
    // another transition.
    size_t index = static_cast<size_t>(at - transitions_.begin());
    transitions_.insert(at, std::move(t));
    return TransitionBuilder(*this, index);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::OnTrigger(std::string_view parameter) {
    return When(parameter, ConditionMode::If);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::When(std::string_view parameter,
                                                                                    ConditionMode mode,
                                                                                    float threshold) {
    // The condition stores the parameter's position, not its id, which spares a search when it is
    // tested.
    int index = controller_.FindParameter(StringToHash(parameter));
    if (index < 0) throw std::invalid_argument(fmt::format("transition on unknown parameter '{}'", parameter));
    AnimatorParameterType type = controller_.parameters_[static_cast<size_t>(index)].type;
    bool fits = false;
    switch (mode) {
        case ConditionMode::If:
        case ConditionMode::IfNot:
            fits = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            break;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            fits = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
            break;
        case ConditionMode::Equals:
        // Exact comparison is kept to integers; a float parameter has to use Greater or Less.
        case ConditionMode::NotEqual: fits = type == AnimatorParameterType::Int; break;
    }
    if (!fits) throw std::invalid_argument(fmt::format("condition does not fit the type of parameter '{}'", parameter));
    get().conditions.push_back({index, mode, threshold});
    return *this;
}

// Clamped at 0 because a negative exitTime means there is none: -0.5 becomes 0, which still counts
// as an exit time.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::AfterExitTime(float normalizedTime) {
    get().exitTime = std::max(0.0f, normalizedTime);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::CanTransitionToSelf(bool can) {
    get().canTransitionToSelf = can;
    return *this;
}

int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].id == id) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
