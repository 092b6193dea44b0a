/*
 * Builds widgets by creating child rectangles and adding graphics to them. Place and Fill make a
 * rectangle, Paint and Write put an image or a text on it, and labels, buttons and coins are
 * stacks of these. Children made later are drawn over earlier ones, so the order of creation
 * inside a widget is part of its look.
 */
#include "content/ui/widgets.h"

#include <algorithm>
#include <vector>

#include "game/sound/sound_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/text_shadow.h"

namespace content::ui {

using engine::ui::RectTransform;

// One point serves as both anchors and the pivot, so the size delta is the real size and the
// offset runs between matching points: kTopRight with offset {-20, -30} leaves 20 units to the
// right and 30 above.
RectTransform& Place(const std::string& name, RectTransform& parent, Anchor anchor, Vec2 offset, Vec2 size) {
    RectTransform& r = engine::ui::CreateRect(name, parent);
    r.setAnchorMin(anchor);
    r.setAnchorMax(anchor);
    r.setPivot(anchor);
    r.setSizeDelta(size);
    r.setAnchoredPosition(offset);
    return r;
}

RectTransform& Fill(const std::string& name, RectTransform& parent) {
    RectTransform& r = engine::ui::CreateRect(name, parent);
    r.Stretch();
    r.setSizeDelta({0, 0});
    r.setAnchoredPosition({0, 0});
    return r;
}

engine::ui::Image& Paint(RectTransform& rect, engine::Color color) {
    auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
    image.setColor(color);
    return image;
}

engine::ui::Image& Paint(RectTransform& rect, const engine::ui::Sprite& sprite, engine::Color color) {
    engine::ui::Image& image = Paint(rect, color);
    image.setSprite(sprite);
    return image;
}

engine::ui::Image& RoundedBox(RectTransform& rect, const UiArt& art, engine::Color color) {
    return RoundedBox(rect, art.rounded, color);
}

engine::ui::Image& RoundedBox(RectTransform& rect, const engine::ui::Sprite& rounded, engine::Color color) {
    engine::ui::Image& image = Paint(rect, rounded, color);
    image.setType(engine::ui::Image::Type::Sliced);
    return image;
}

engine::ui::Text& Write(RectTransform& rect, const std::string& text, float fontSize, engine::Color color,
                        bool bold, engine::TextAnchor alignment) {
    auto& t = rect.gameObject().AddComponent<engine::ui::Text>();
    t.setText(text);
    t.setFontSize(fontSize);
    t.setColor(color);
    t.setBold(bold);
    t.setAlignment(alignment);
    // A long text runs past the rectangle instead of breaking into lines.
    t.setWrap(false);
    return t;
}

engine::ui::Text& ShadowedLabel(const std::string& name, RectTransform& parent, Anchor anchor, Vec2 offset,
                                Vec2 size, const std::string& text, float fontSize) {
    RectTransform& r = Place(name, parent, anchor, offset, size);
    // A dark rim all round and a drop below, drawn first so they sit underneath: white text stays
    // readable over the brightest sky or floor.
    const float rim = std::max(fontSize * 0.03f, 3.0f);
    // At font size 200 the rim is 6 and the last entry, the drop, goes 6 right and 13.2 down;
    // sizes below 100 keep the minimum rim of 3.
    const Vec2 offsets[] = {{-rim, 0}, {rim, 0}, {0, rim}, {0, -rim}, {rim, -rim * 2.2f}};
    // Kept until the front text exists: that one must be created last to lie on top, yet each
    // shadow needs it as its source.
    std::vector<RectTransform*> shadows;
    for (const Vec2 o : offsets) {
        RectTransform& shadow = Fill("Shadow", r);
        shadow.setAnchoredPosition(o);
        Write(shadow, text, fontSize, colors::kShadow);
        shadows.push_back(&shadow);
    }
    engine::ui::Text& front = Write(Fill("Text", r), text, fontSize, colors::kWhite);
    for (RectTransform* shadow : shadows)
        shadow->gameObject().AddComponent<game::TextShadow>().source = front;
    return front;
}

engine::ui::Button& BigButton(const std::string& name, RectTransform& parent, const UiArt& art, Anchor anchor,
                              Vec2 offset, Vec2 size, const std::string& labelKey, engine::Color face,
                              engine::Color shade) {
    RectTransform& base = Place(name, parent, anchor, offset, size);
    RoundedBox(base, art, shade);
    // For a button 200 high the lip is 18: the face is 182 high and lifted by 9, so the tops meet
    // and 18 units of shade show below.
    const float lip = size.y * 0.09f;
    RectTransform& top = Fill("Face", base);
    top.setAnchorMin({0, 0});
    top.setAnchorMax({1, 1});
    top.setSizeDelta({0, -lip});
    top.setAnchoredPosition({0, lip * 0.5f});
    engine::ui::Image& faceImage = RoundedBox(top, art, face);
    game::Localize(Write(Fill("Label", top), "", size.y * 0.42f, colors::kWhite), labelKey);
    auto& button = base.gameObject().AddComponent<engine::ui::Button>();
    button.setTargetGraphic(&faceImage);
    // The tap sound is added here, so callers add only their own action to the returned button.
    button.onClick.AddListener([] { game::SoundManager::Play(game::Sounds::kTap); });
    return button;
}

engine::ui::Image& CoinIcon(const std::string& name, RectTransform& parent, const UiArt& art, Anchor anchor,
                            Vec2 offset, float size) {
    RectTransform& rim = Place(name, parent, anchor, offset, {size, size});
    engine::ui::Image& icon = Paint(rim, art.disc, colors::kCoinRim);
    // At size 100 the face is 72 wide and 4 up, leaving 10 units of rim above it and 18 below.
    RectTransform& face = Place("Face", rim, kCentre, {0, size * 0.04f}, Vec2(size * 0.72f));
    Paint(face, art.disc, colors::kCoin);
    return icon;
}

// Changes only the graphics present at the call, so run it after the widgets are built.
void PassTouchesThrough(RectTransform& rect) {
    for (engine::ui::Graphic* g : rect.gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
        g->setRaycastTarget(false);
}

}  // namespace content::ui
