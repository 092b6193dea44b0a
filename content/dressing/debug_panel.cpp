/*
 * Builds a debug canvas holding a card with two value rows and a close button, and hands the
 * sliders and fields to the menu component that uses them. The menu and the toggle sit on the
 * canvas root, while everything visible sits under the card. The card can thus be switched off
 * without switching them off. The caller gets the menu, the toggle and the card, which starts
 * hidden.
 */
#include "content/dressing/debug_panel.h"

#include <string>

#include "content/ui/widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/debug_menu.h"
#include "game/ui/debug_menu_toggle.h"

namespace content::dressing {

namespace ui = content::ui;

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectTransform;

constexpr int kSortingOrder = 100;  // over the game's own screens
const Color kCard{0.07f, 0.09f, 0.16f, 0.92f};
const Color kTrack{1, 1, 1, 0.18f};
const Color kFill{0.32f, 0.78f, 1.0f, 1};
const Color kField{1, 1, 1, 0.95f};
const Color kInk{0.1f, 0.12f, 0.2f, 1};
const Color kWhite{1, 1, 1, 1};

// A rectangle of `size` with its centre `offset` from the parent's top centre (y up).
RectTransform& PlaceCentre(const std::string& name, RectTransform& parent, Vec2 offset, Vec2 size) {
    // Half the height is added to turn the centre into the top edge: a title 80 high centred at
    // -60 is placed at -20.
    return ui::Place(name, parent, ui::kTop, offset + Vec2(0, size.y / 2), size);
}

engine::ui::Text& Label(RectTransform& rect, const std::string& text, float size, Color color,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    return ui::Write(rect, text, size, color, false, alignment);
}

// Carries the two widgets from the row builder to the menu's wiring; it owns neither, as their
// game objects hold them.
struct Row {
    engine::ui::Slider* slider;
    engine::ui::InputField* field;
};

// A label over a slider with a text field beside it, `top` from the card's top.
Row ValueRow(RectTransform& card, const std::string& name, float top, float min, float max) {
    // Across the card, which reaches 450 either side of its centre, the label starts at -420, the
    // slider spans -400 to 140 and the field 190 to 410. Widening one means moving its neighbour.
    Label(PlaceCentre(name + "Label", card, {-70, top}, {700, 60}), name, 44, kWhite,
          engine::TextAnchor::MiddleLeft);
    RectTransform& track = PlaceCentre(name + "Slider", card, {-130, top - 90}, {540, 36});
    ui::Paint(track, kTrack);
    RectTransform& fill = ui::Fill("Fill", track);
    ui::Paint(fill, kFill);
    RectTransform& handleArea = ui::Fill("HandleArea", track);
    RectTransform& handle = engine::ui::CreateRect("Handle", handleArea);
    handle.setSizeDelta({56, 76});
    ui::Paint(handle, kWhite);
    auto& slider = track.gameObject().AddComponent<engine::ui::Slider>();
    slider.setMinValue(min);
    slider.setMaxValue(max);
    slider.setFillRect(&fill);
    slider.setHandleRect(&handle);

    RectTransform& box = PlaceCentre(name + "Field", card, {300, top - 90}, {220, 84});
    // Kept by reference because the input field below takes this same image as its target graphic.
    auto& background = ui::Paint(box, kField);
    RectTransform& text = ui::Fill("Text", box);
    auto& field = box.gameObject().AddComponent<engine::ui::InputField>();
    field.setTargetGraphic(&background);
    field.setTextComponent(&Label(text, "", 40, kInk));
    field.setCharacterLimit(12);
    return {&slider, &field};
}

}  // namespace

DebugPanel BuildDebugPanel() {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("DebugCanvas");
    canvas.setSortingOrder(kSortingOrder);
    engine::GameObject& root = canvas.gameObject();
    auto& menu = root.AddComponent<game::DebugMenu>();
    auto& toggle = root.AddComponent<game::DebugMenuToggle>();

    // Spans 240 to 880 below the canvas top.
    RectTransform& card = PlaceCentre("DebugPanel", canvas.rectTransform(), {0, -560}, {900, 640});
    ui::Paint(card, kCard);
    Label(PlaceCentre("Title", card, {0, -60}, {800, 80}), "Debug", 56, kWhite);
    // The rows are 180 apart. The first one's field ends 282 below the card's top and the second
    // one's label begins at 300, so a taller row needs a larger step.
    const Row speed = ValueRow(card, "speedDrag", -150, 0, 10);
    const Row force = ValueRow(card, "maxDragForce", -330, 0, 1);
    menu.speedDragSlider = speed.slider;
    menu.speedDragInputField = speed.field;
    menu.maxDragForceSlider = force.slider;
    menu.maxDragForceInputField = force.field;

    // Runs from 515 to 605 below the card's top, between the second field's end at 462 and the
    // card's edge at 640.
    RectTransform& close = PlaceCentre("Close", card, {0, -560}, {300, 90});
    auto& closeImage = ui::Paint(close, kFill);
    Label(ui::Fill("Label", close), "Close", 44, kInk);
    auto& closeButton = close.gameObject().AddComponent<engine::ui::Button>();
    closeButton.setTargetGraphic(&closeImage);
    // The lambda keeps a reference to the toggle, which must live as long as the button can be
    // pressed; here it sits on the canvas root above the button.
    closeButton.onClick.AddListener(toggle, [&toggle] { toggle.Toggle(); });

    toggle.panel = card.gameObject();
    card.gameObject().SetActive(false);
    return {menu, toggle, card.gameObject()};
}

}  // namespace content::dressing
