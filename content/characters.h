#pragma once
// Body templates: the catalogue's mainCharacter ("MainCharacter"). A body is a Character with its
// PlayerAnimator and Animator on the root, a "rotate" child that turns in the somersault and in
// flight, and the head and limbs under it as plain objects that the look dresses later.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kMainCharacter = "MainCharacter";

void RegisterCharacterTemplates();
// The body parts, animator and drivers on `root` (followers wear the same body).
void BuildBody(engine::GameObject& root);

}  // namespace content
