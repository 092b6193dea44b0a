#pragma once
// Glass floor tiles: a piece object of type "glass" is a floor like any other (built by the piece
// builder: its box collider on the "Floor" layer, tagged "Floor") with no slab drawn, only a
// see-through pane at its top. Pieces put them where a high hop comes down (after coins placed
// high), over a gap in the drawn floor, so the water shows through and the pane's halves fall into it when it
// breaks.

#include "content/level_content.h"

namespace engine {
class GameObject;
}

namespace content::dressing {

inline constexpr float kPaneThickness = 0.12f;

// `tile` is the glass object built from `data`: adds its pane and makes it breakable.
void DressGlass(engine::GameObject& tile, const PieceObject& data);

}  // namespace content::dressing
