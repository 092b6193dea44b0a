#pragma once
// The coins collected in the current run, as a number.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace game {

class CoinCounter : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> coinAmountText;

    void Update() override;
};

}  // namespace game
