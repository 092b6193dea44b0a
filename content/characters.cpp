/*
 * Assembles character bodies on a given root and registers the builders as named templates.
 * BuildBody chains the root's components, Animator to PlayerAnimator to Character, then hands a
 * scaled child to the look code for the visible parts.
 */
#include "content/characters.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/runner/character.h"
#include "game/runner/player_animator.h"

namespace content {

void BuildBody(engine::GameObject& root, look::BodyStyle style) {
    auto& animator = root.AddComponent<engine::Animator>(look::BodyController(style));
    auto& driver = root.AddComponent<game::PlayerAnimator>();
    driver.animator = animator;
    auto& character = root.AddComponent<game::Character>();
    character.playerAnimator = driver;

    // The somersault turns about the body's middle, so the parts hang under "rotate".
    engine::GameObject& rotate = engine::GameObject::Create("rotate", &root.transform());
    const float scale = look::BodyScale(style);
    // A child's own scale does not affect its position, so the height is scaled by hand: at scale
    // 0.5 the pivot sits at half of kBodyMiddle.
    rotate.transform().setLocalPosition({0, look::kBodyMiddle * scale, 0});
    rotate.transform().setLocalScale(engine::Vec3(scale));
    character.rotateTransform = rotate.transform();
    look::DressBody(rotate, style);
}

void RegisterCharacterTemplates() {
    auto& templates = engine::Engine::current().service<engine::Templates>();
    // Takes the default style, so this builds the same body as "Characters/Runner".
    templates.Register(kMainCharacter, [](engine::GameObject& root) { BuildBody(root); });
    templates.Register("Characters/Runner",
                       [](engine::GameObject& root) { BuildBody(root, look::BodyStyle::Runner); });
    templates.Register("Characters/OfficeMan",
                       [](engine::GameObject& root) { BuildBody(root, look::BodyStyle::Follower); });
}

}  // namespace content
