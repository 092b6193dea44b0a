#pragma once
// Body templates: the catalogue's mainCharacter ("MainCharacter"), and each body style under
// "Characters/" for GameParameters::LoadRandomCharacter. A body is a Character with its
// PlayerAnimator and Animator on the root, a "rotate" child that turns in the somersault and in
// flight, and the body's parts under it (content/look/body_look.h).

#include "content/look/body_look.h"

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kMainCharacter = "MainCharacter";

void RegisterCharacterTemplates();
// The body parts, animator and drivers on `root`; followers wear their own style.
void BuildBody(engine::GameObject& root, look::BodyStyle style = look::BodyStyle::Runner);

}  // namespace content
