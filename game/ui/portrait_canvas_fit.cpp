/*
 * Picks, from the screen's aspect, which side of the reference layout the canvas matches.
 */
#include "game/ui/portrait_canvas_fit.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"

namespace game {

void PortraitCanvasFit::Fit() {
    auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
    if (!canvas) return;
    const engine::Vec2 screen = engine::Engine::current().service<engine::ui::UI>().screenSize();
    const engine::Vec2 reference = canvas->referenceResolution();
    if (screen.x <= 0 || screen.y <= 0) return;
    // Aspects compared without dividing: for 1200 x 1920 against 1080 x 1920, 2304000 > 2073600,
    // so height is matched.
    const bool wider = screen.x * reference.y > screen.y * reference.x;
    canvas->setMatchWidthOrHeight(wider ? 1.0f : 0.0f);
}

}  // namespace game
