#pragma once
// Building blocks for the game's screens on the 1080 x 1920 reference canvas: placed rectangles,
// rounded boxes, labels, big buttons with a darker bottom strip, and panels (a stretched
// rectangle with its fade group and a content box to punch).

#include <optional>
#include <string>

#include "content/ui/ui_art.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/text_geometry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content::ui {

namespace colors {
inline const engine::Color kInk{0.16f, 0.18f, 0.27f, 1};  // dark text on light cards
inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kShadow{0.05f, 0.07f, 0.15f, 0.4f};
inline const engine::Color kGreen{0.27f, 0.82f, 0.45f, 1};
inline const engine::Color kGreenShade{0.16f, 0.6f, 0.32f, 1};
inline const engine::Color kOrange{1.0f, 0.6f, 0.15f, 1};
inline const engine::Color kOrangeShade{0.84f, 0.42f, 0.05f, 1};
inline const engine::Color kCoin{1.0f, 0.8f, 0.2f, 1};
inline const engine::Color kCoinRim{0.93f, 0.6f, 0.08f, 1};
inline const engine::Color kSky{0.3f, 0.62f, 1.0f, 1};
inline const engine::Color kPill{0.1f, 0.13f, 0.25f, 0.45f};  // behind white text over the scene
}  // namespace colors

using engine::Vec2;
using Anchor = engine::Vec2;  // a point of the parent, (0, 0) lower left to (1, 1) upper right

inline constexpr Anchor kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
inline constexpr Anchor kTopLeft{0, 1}, kTopRight{1, 1};

// A rectangle of `size` whose own point `anchor` sits at the parent's point `anchor`, moved by
// `offset` (y up).
engine::ui::RectTransform& Place(const std::string& name, engine::ui::RectTransform& parent, Anchor anchor,
                                 Vec2 offset, Vec2 size);
// A rectangle covering its parent.
engine::ui::RectTransform& Fill(const std::string& name, engine::ui::RectTransform& parent);

engine::ui::Image& Paint(engine::ui::RectTransform& rect, const engine::ui::Sprite& sprite,
                         engine::Color color);
// A plain colour over the whole rectangle.
engine::ui::Image& Paint(engine::ui::RectTransform& rect, engine::Color color);
// A rounded box, sliced so its corners keep their radius.
engine::ui::Image& RoundedBox(engine::ui::RectTransform& rect, const UiArt& art, engine::Color color);
engine::ui::Image& RoundedBox(engine::ui::RectTransform& rect, const engine::ui::Sprite& rounded,
                              engine::Color color);

engine::ui::Text& Write(engine::ui::RectTransform& rect, const std::string& text, float fontSize,
                        engine::Color color, bool bold = true,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A white label with a dark rim and drop shadow, readable over the scene.
engine::ui::Text& ShadowedLabel(const std::string& name, engine::ui::RectTransform& parent, Anchor anchor,
                                Vec2 offset, Vec2 size, const std::string& text, float fontSize);

// A big rounded button: a darker base with the face raised above it, and a bold white label
// showing the string-table entry `labelKey`.
engine::ui::Button& BigButton(const std::string& name, engine::ui::RectTransform& parent, const UiArt& art,
                              Anchor anchor, Vec2 offset, Vec2 size, const std::string& labelKey,
                              engine::Color face, engine::Color shade);

// A coin icon: a rim disc with a lighter face.
engine::ui::Image& CoinIcon(const std::string& name, engine::ui::RectTransform& parent, const UiArt& art,
                            Anchor anchor, Vec2 offset, float size);

// A panel over the whole canvas: `T` on a stretched rectangle with a fade group as `panelFade`
// and a "Content" box as `panelPunch`, under which the panel's widgets go. With a backdrop, a
// plain colour covers the screen behind the content, in a fade group of its own
// (`backgroundFadeForPunch`).
template <typename T>
T& MakePanel(const std::string& name, engine::ui::RectTransform& canvas, engine::ui::RectTransform*& content,
             std::optional<engine::Color> backdrop = {}) {
    engine::ui::RectTransform& root = Fill(name, canvas);
    auto& fade = root.gameObject().AddComponent<engine::ui::CanvasGroup>();
    T& panel = root.gameObject().AddComponent<T>();
    if (backdrop) {
        engine::ui::RectTransform& back = Fill("Backdrop", root);
        Paint(back, *backdrop);
        panel.backgroundFadeForPunch = back.gameObject().AddComponent<engine::ui::CanvasGroup>();
    }
    content = &Fill("Content", root);
    panel.panelFade = fade;
    panel.panelPunch = content->transform();
    return panel;
}

// Lets touches fall through every widget under `rect` to the game.
void PassTouchesThrough(engine::ui::RectTransform& rect);

}  // namespace content::ui
