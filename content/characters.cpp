#include "content/characters.h"

#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/runner/character.h"
#include "game/runner/player_animator.h"

namespace content {

namespace {

using engine::AnimatorParameterType;
using engine::PoseTarget;

// The body's state machine: a stand before the start, the run of hops, a dance and the flight.
// Clips only swing the limbs; the look of the body belongs to its parts.
std::shared_ptr<const engine::AnimatorController> BodyController() {
    static const std::shared_ptr<const engine::AnimatorController> shared = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("dancing", AnimatorParameterType::Trigger);
        c->AddParameter("victoryDance", AnimatorParameterType::Float);
        c->AddParameter("restart", AnimatorParameterType::Trigger);
        c->AddParameter("jump", AnimatorParameterType::Trigger);
        c->AddParameter("fall", AnimatorParameterType::Trigger);
        c->AddParameter("superman", AnimatorParameterType::Float);
        c->AddParameter("fly", AnimatorParameterType::Trigger);
        const int armL = c->AddBone("rotate/armL"), armR = c->AddBone("rotate/armR");
        const int legL = c->AddBone("rotate/legL"), legR = c->AddBone("rotate/legR");
        auto swing = [=](float arms, float legs, float rate) {
            return [=](float t, PoseTarget& pose) {
                const float a = std::sin(t * rate * 6.2831853f);
                pose.SetLocalEulerAngles(armL, {arms * a, 0, 0});
                pose.SetLocalEulerAngles(armR, {-arms * a, 0, 0});
                pose.SetLocalEulerAngles(legL, {-legs * a, 0, 0});
                pose.SetLocalEulerAngles(legR, {legs * a, 0, 0});
            };
        };
        const int stand = c->AddState("stand", swing(4, 0, 0.5f));
        const int start = c->AddState("start", swing(60, 30, 2), 0.4f, false);
        const int hop = c->AddState("hop", swing(35, 25, 1.5f), 0.6f);
        const int dance = c->AddState("dance", swing(120, 20, 2));
        const int fly = c->AddState("fly", [=](float, PoseTarget& pose) {
            pose.SetLocalEulerAngles(armL, {-170, 0, 0});
            pose.SetLocalEulerAngles(armR, {-170, 0, 0});
        });
        c->AddAnyStateTransition(stand, 0.1f).OnTrigger("restart");
        c->AddAnyStateTransition(dance, 0.2f).OnTrigger("dancing");
        c->AddAnyStateTransition(fly, 0.15f).OnTrigger("fly");
        c->AddTransition(stand, start, 0.1f).OnTrigger("jump");
        c->AddTransition(start, hop, 0.1f).AfterExitTime(1);
        c->AddTransition(hop, hop, 0.05f).OnTrigger("fall").CanTransitionToSelf();
        c->AddTransition(start, hop, 0.05f).OnTrigger("fall");
        return c;
    }();
    return shared;
}

}  // namespace

void BuildBody(engine::GameObject& root) {
    auto& animator = root.AddComponent<engine::Animator>(BodyController());
    auto& driver = root.AddComponent<game::PlayerAnimator>();
    driver.animator = animator;
    auto& character = root.AddComponent<game::Character>();
    character.playerAnimator = driver;

    // The somersault turns about the body's middle, so the parts hang under "rotate".
    engine::GameObject& rotate = engine::GameObject::Create("rotate", &root.transform());
    rotate.transform().setLocalPosition({0, 0.5f, 0});
    character.rotateTransform = rotate.transform();
    const struct {
        const char* name;
        engine::Vec3 at;
    } parts[] = {{"body", {0, 0, 0}},        {"head", {0, 0.45f, 0}},      {"armL", {-0.3f, 0.05f, 0}},
                 {"armR", {0.3f, 0.05f, 0}}, {"legL", {-0.12f, -0.4f, 0}}, {"legR", {0.12f, -0.4f, 0}}};
    for (const auto& part : parts)
        engine::GameObject::Create(part.name, &rotate.transform()).transform().setLocalPosition(part.at);
}

void RegisterCharacterTemplates() {
    engine::Templates::Register(kMainCharacter, BuildBody);
}

}  // namespace content
