/*
 * Builds a canvas of five stacked panels, each a grid of five by two buttons, placed by anchor
 * fractions so that the layout follows the canvas size.
 */
#include "bench/workloads/widget_menu.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace workloads {

using namespace engine::ui;

void BuildWidgetMenu() {
    Canvas& canvas = CreateCanvas();
    for (int p = 0; p < 5; ++p) {
        RectTransform& panel = CreateRect("panel" + std::to_string(p), canvas.rectTransform());
        // Each panel takes a fifth of the height: panel 2 spans 0.4 to 0.6.
        panel.Stretch({0, p * 0.2f}, {1, (p + 1) * 0.2f});
        panel.gameObject().AddComponent<CanvasGroup>().setAlpha(0.9f);
        panel.gameObject().AddComponent<Image>();
        for (int b = 0; b < 10; ++b) {
            RectTransform& button = CreateRect("button" + std::to_string(b), panel);
            // Button 7 is column 2, row 1, so its anchors run from (0.4, 0.5) to (0.6, 1).
            button.setAnchorMin({(b % 5) * 0.2f, (b / 5) * 0.5f});
            button.setAnchorMax({(b % 5 + 1) * 0.2f, (b / 5 + 1) * 0.5f});
            // Relative to the anchored cell: 20 units less each way, which keeps neighbours apart.
            button.setSizeDelta({-20, -20});
            button.gameObject().AddComponent<Image>().setType(Image::Type::Sliced);
            button.gameObject().AddComponent<Button>();
            RectTransform& label = CreateRect("label", button);
            label.Stretch();
            label.gameObject().AddComponent<Text>().setText("Button");
        }
    }
}

}  // namespace workloads
