#pragma once
// A soft drop shadow for a label drawn over the scene: a darker text placed just below its
// source (an earlier sibling, so it draws underneath) that repeats the source's text, size and
// scale every frame, so labels the game rewrites or punches keep their shadow.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace game {

class TextShadow : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> source;

    void LateUpdate() override;
};

}  // namespace game
