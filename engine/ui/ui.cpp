/*
 * Routes touches to controls and draws the canvases, both by walking the Transform tree under each
 * canvas and computing each rect from its parent's. Process runs at most once per step, from the
 * frame hook or from the first read that needs it: it lays out the canvases, sends each touch
 * through Route, then gives typed text to the focused control. pointers_ carries a finger's
 * ownership from press to release, while gameTouches_ and widgetFingers_ are rebuilt each step.
 * Painting is a separate path, which fits the canvases again and fills drawList_ before drawing
 * it.
 */
#include "engine/ui/ui.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_overlay.h"

namespace engine::ui {

namespace {

struct NodeParts {
    const RectTransform* rect = nullptr;
    float alpha = 1;
    bool blocksRaycasts = true;
};

// Alphas multiply, so two groups at 0.5 give 0.25; a single group that does not block raycasts is
// enough to let them through.
NodeParts PartsOf(const GameObject& go) {
    NodeParts parts;
    parts.rect = FindRect(go);
    if (parts.rect)
        for (const CanvasGroup* g : parts.rect->groups()) {
            parts.alpha *= g->alpha();
            parts.blocksRaycasts = parts.blocksRaycasts && g->blocksRaycasts();
        }
    return parts;
}

// Brings every Transform under a canvas in line with the layout, inactive ones included, so that
// world positions read by game code are current.
void LayoutTree(const Transform& node, const Rect& parentRect) {
    const RectTransform* rt = FindRect(node.gameObject());
    // A node without a RectTransform ends the walk for its whole subtree, here and in the other
    // two walks.
    if (!rt) return;
    const Rect r = rt->LayoutIn(parentRect);
    for (int i = 0; i < node.childCount(); ++i) LayoutTree(node.GetChild(i), r);
}

// Draw order: a node, then its children in sibling order.
void DrawTree(const Transform& node, const Rect& parentRect, float alpha, const Rect& clip, DrawList& out) {
    // activeSelf is enough, because the walk never gets below an inactive node.
    if (!node.gameObject().activeSelf()) return;
    const NodeParts parts = PartsOf(node.gameObject());
    if (!parts.rect) return;
    const Rect r = parts.rect->LayoutIn(parentRect);
    alpha *= parts.alpha;
    // The product passes down to the children, so nothing below could show. HitTree does not look
    // at alpha, so such a subtree can still take a finger.
    if (alpha <= 0) return;
    for (const Graphic* g : parts.rect->graphics()) g->Draw(out, r, clip, alpha);
    for (int i = 0; i < node.childCount(); ++i) DrawTree(node.GetChild(i), r, alpha, clip, out);
}

// The reverse of draw order: the first raycast target found is the one drawn on top.
Graphic* HitTree(const Transform& node, const Rect& parentRect, Vec2 screen) {
    if (!node.gameObject().activeSelf()) return nullptr;
    const NodeParts parts = PartsOf(node.gameObject());
    if (!parts.rect || !parts.blocksRaycasts) return nullptr;
    const Rect r = parts.rect->LayoutIn(parentRect);
    for (int i = node.childCount() - 1; i >= 0; --i)
        if (Graphic* hit = HitTree(node.GetChild(i), r, screen)) return hit;
    const auto& graphics = parts.rect->graphics();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const Graphic* g = *it;
        if (!g->raycastTarget()) continue;
        // The test is made in the node's own space, so it holds for scaled or turned nodes; no
        // local point counts as a miss.
        const auto local = ScreenToLocal(node.localToWorldMatrix(), screen);
        if (local && RectContains(r, *local)) return const_cast<Graphic*>(g);
    }
    return nullptr;
}

// The nearest active control at or above a graphic: the one a press on it goes to.
Selectable* HandlerOf(const Graphic& hit) {
    // A disabled control is passed over and the climb goes on, but one that is merely not
    // interactable is returned, and Route then leaves the press empty.
    for (const Transform* t = &hit.transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

UI::UI() {
    Engine& engine = Engine::current();
    // The touches the widgets route are its own: it must run from the start.
    engine.service<TouchInput>();
    engine.SetFrameHook(FrameHook::Widgets, [this] { Process(); });
    engine.service<Renderer>().AddOverlayPainter([this](ScreenBatch& batch) {
        // BuildDrawList only appends, so the last frame's commands have to go first.
        drawList_.clear();
        BuildDrawList(drawList_);
        try {
            PaintDrawList(drawList_, batch);
        } catch (const std::exception& e) {
            // Without a font the widgets still work; say so once rather than every frame.
            if (!paintFailed_) Log::Error("widgets: {}", e.what());
            paintFailed_ = true;
        }
    });
}

Vec2 UI::screenSize() const {
    const Screen& screen = Engine::current().service<Screen>();
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

void UI::Register(Canvas& canvas) {
    // A canvas registered twice keeps its first place, which settles ties in LiveCanvases.
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(canvas)) == canvases_.end())
        canvases_.push_back(canvas);
}

void UI::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void UI::Register(Selectable& control) {
    if (std::find(controls_.begin(), controls_.end(), Ref<Selectable>(control)) == controls_.end())
        controls_.push_back(control);
}

void UI::Unregister(Selectable& control) {
    std::erase_if(controls_, [&](const Ref<Selectable>& c) { return !c || c.get() == &control; });
}

std::vector<Canvas*> UI::LiveCanvases() const {
    std::vector<Canvas*> live;
    for (const Ref<Canvas>& c : canvases_)
        if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled()) live.push_back(canvas);
    // Stable, so equal orders keep their registration order: A, B, C with orders 1, 0, 0 are drawn
    // B, C, A, and Raycast tries A, C, B.
    std::stable_sort(live.begin(), live.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return live;
}

std::vector<Canvas*> UI::FittedCanvases() {
    std::vector<Canvas*> live = LiveCanvases();
    const Vec2 screen = screenSize();
    for (Canvas* c : live) c->Fit(screen);
    return live;
}

Graphic* UI::Raycast(Vec2 screen) const {
    // Uses the canvases as last fitted, since fitting would change them.
    const std::vector<Canvas*> canvases = LiveCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!RectContains((*it)->screenArea(), screen)) continue;
        if (Graphic* hit = HitTree((*it)->transform(), Rect{}, screen)) return hit;
    }
    return nullptr;
}

// Null means either no graphic or a graphic without a control; Route calls Raycast itself because
// it must tell the two apart.
Selectable* UI::ControlAt(Vec2 screen) const {
    const Graphic* hit = Raycast(screen);
    return hit ? HandlerOf(*hit) : nullptr;
}

void UI::BuildDrawList(DrawList& out) {
    // Tints come before the walk, so that what they change shows in this list and not the next.
    for (const Ref<Selectable>& c : controls_)
        if (Selectable* s = c.get()) s->RefreshTint();
    for (Canvas* c : FittedCanvases()) DrawTree(c->transform(), Rect{}, 1, c->screenArea(), out);
}

void UI::SetFocus(Selectable* control) {
    Selectable* old = focus_.get();
    if (old == control) return;
    // The new focus is in place before the old control is told, so its handler sees the new one
    // through focus(), and a focus it sets itself is not overwritten.
    focus_ = control;
    Engine::current().service<TextInput>().SetWanted(control != nullptr);
    if (old) old->OnFocusLost();
}

const std::vector<Touch>& UI::gameTouches() {
    Process();
    // The list behind this reference is rebuilt at the next step, so a caller must copy what it
    // wants to keep.
    return gameTouches_;
}

bool UI::IsPointerOverWidget(int fingerId) {
    Process();
    // pointers_ holds the fingers still down; a finger lifted this step has already left it and is
    // found only in widgetFingers_.
    return pointers_.contains(fingerId) ||
           std::find(widgetFingers_.begin(), widgetFingers_.end(), fingerId) != widgetFingers_.end();
}

bool UI::IsPointOverWidget(Vec2 screen) const {
    return Raycast(screen) != nullptr;
}

void UI::Process() {
    // Once per step: the touches change from step to step of a long frame.
    const long step = Engine::current().clock().stepCount;
    if (processedStep_ == step) return;
    // Marked before any handler runs, so a handler that reads gameTouches() does not start the
    // routing again; it sees the touches routed so far.
    processedStep_ = step;
    gameTouches_.clear();
    widgetFingers_.clear();
    // Layout comes before routing, so that hits are tested against this step's rects.
    for (Canvas* c : FittedCanvases()) LayoutTree(c->transform(), Rect{});
    // A copy: handlers may inject touches for later frames.
    const std::vector<Touch> touches = Engine::current().service<TouchInput>().touches();
    for (const Touch& t : touches) {
        const size_t before = gameTouches_.size();
        Route(t);
        // Route adds a touch to gameTouches_ only when it is the game's, so an unchanged size
        // means the widgets took it.
        if (gameTouches_.size() == before) widgetFingers_.push_back(t.fingerId);
    }
    ApplyText();
}

void UI::Route(const Touch& touch) {
    const int id = touch.fingerId;
    const auto it = pointers_.find(id);
    switch (touch.phase) {
        case TouchPhase::Began: {
            if (it != pointers_.end()) {  // a finger whose end was never reported
                const Pointer stale = it->second;
                pointers_.erase(it);
                // The old press ends at the new touch's position and without a click.
                Release(stale, touch, false);
            }
            const Graphic* hit = Raycast(touch.position);
            Selectable* control = hit ? HandlerOf(*hit) : nullptr;
            // Done before the owner is settled, so a press on the game drops the focus too.
            if (focus_ && focus_.get() != control) SetFocus(nullptr);
            if (!hit) {
                gameTouches_.push_back(touch);
                return;
            }
            // The entry is made even when no control takes the press: it is what keeps the
            // finger's later touches from the game.
            Pointer& p = pointers_[id];
            p.pressPosition = touch.position;
            if (control && control->IsInteractable()) {
                p.press = control;
                control->OnPointerDown({id, touch.position, touch.position, true});
            }
            return;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            if (it == pointers_.end()) {
                gameTouches_.push_back(touch);
                return;
            }
            Selectable* s = it->second.press.get();
            // A control that stops being interactable during a press still gets its moves and its
            // release, but no click.
            if (s && s->isActiveAndEnabled())
                s->OnPointerMove(
                    {id, touch.position, it->second.pressPosition, ControlAt(touch.position) == s});
            return;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            if (it == pointers_.end()) {
                gameTouches_.push_back(touch);
                return;
            }
            // Copied, because erasing the entry invalidates the iterator.
            const Pointer p = it->second;
            pointers_.erase(it);
            Release(p, touch, touch.phase == TouchPhase::Ended);
            return;
        }
    }
}

void UI::Release(const Pointer& pointer, const Touch& touch, bool click) {
    Selectable* s = pointer.press.get();
    if (!s || !s->isActiveAndEnabled()) return;
    const PointerEvent e{touch.fingerId, touch.position, pointer.pressPosition,
                         ControlAt(touch.position) == s};
    s->OnPointerUp(e);
    // Asked again after OnPointerUp, whose handler may have changed it; e.inside stays as it was
    // at the lift.
    if (click && e.inside && s->IsInteractable()) s->OnPointerClick(e);
}

void UI::ApplyText() {
    const std::vector<TextInputEvent> events = Engine::current().service<TextInput>().Take();
    for (const TextInputEvent& e : events) {
        // Read anew for each event, since handling one may move the focus. With no interactable
        // control focused, the remaining events are dropped.
        Selectable* s = focus_.get();
        if (!s || !s->IsInteractable()) return;
        s->OnTextInput(e);
    }
}

}  // namespace engine::ui
