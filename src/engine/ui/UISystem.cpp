#include "engine/ui/UISystem.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

bool BlocksRaycasts(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        if (auto* g = p->gameObject().GetComponent<CanvasGroup>())
            if (!g->blocksRaycasts) return false;
    return true;
}

// Walks the active tree under `t` in draw order with the accumulated group alpha and depth.
void Walk(Transform& t, float alpha, int depth, const std::function<void(GameObject&, float, int)>& visit) {
    GameObject& g = t.gameObject();
    if (!g.activeInHierarchy()) return;
    if (auto* group = g.GetComponent<CanvasGroup>()) alpha *= group->alpha;
    visit(g, alpha, depth);
    for (int i = 0; i < t.childCount(); ++i) Walk(*t.GetChild(i), alpha, depth + 1, visit);
}

}  // namespace

UISystem::UISystem(Engine& engine) : engine_(engine) {}

// The UI lives as long as its engine; the other subsystems it registered with go down with it
// (in any order), so there is nothing to unregister here.
UISystem::~UISystem() = default;

UISystem& UISystem::Get() {
    Engine& e = Engine::Current();
    if (auto* u = e.GetSubsystem<UISystem>()) return *u;
    auto& u = e.AddSubsystem<UISystem>(e);
    u.Attach();
    return u;
}

void UISystem::Attach() {
    if (!inputAttached_)
        if (auto* in = engine_.GetSubsystem<InputSystem>()) {
            in->AddTargetProvider(this, kPointerOrder);
            inputAttached_ = true;
        }
    if (!painterId_)
        if (auto* r = engine_.GetSubsystem<RenderSystem>())
            painterId_ = r->AddOverlayPainter([this](OverlayDrawList& out) { Paint(out); });
}

std::vector<Canvas*> UISystem::SortedCanvases() const {
    std::vector<Canvas*> all = engine_.FindObjectsOfType<Canvas>();
    // Nested canvases are painted by their outer canvas' walk.
    std::erase_if(all, [](Canvas* c) {
        Transform* p = c->transform().parent();
        return !c->enabled() || (p && p->gameObject().GetComponentInParent<Canvas>(true));
    });
    std::stable_sort(all.begin(), all.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

void UISystem::Layout() {
    for (Canvas* c : SortedCanvases())
        Walk(c->transform(), 1.0f, 0, [](GameObject& g, float, int) {
            if (auto* rt = g.GetComponent<RectTransform>()) rt->SyncTransform();
        });
}

void UISystem::OnTweens() {
    Attach();  // input and render may have been installed after the first canvas
    Layout();
}

void UISystem::Paint(OverlayDrawList& out) {
    // Each canvas paints on layers above everything of the canvases before it, so a later canvas
    // (a dialog, an ad over the game) covers their labels too, not just their panels. Within a
    // canvas, each top-level child does the same over its earlier siblings (a panel opened over
    // a screen of the same canvas covers the screen's icons and labels).
    int base = 0;
    for (Canvas* c : SortedCanvases()) {
        const float scale = c->scaleFactor();
        int deepest = base;
        auto paint = [&](GameObject& g, float alpha, int depth) {
            deepest = std::max(deepest, depth);
            auto* rt = g.GetComponent<RectTransform>();
            if (!rt) return;
            const ScreenRect r = rt->screenRect();
            for (Graphic* gr : g.GetComponents<Graphic>()) {
                if (!gr->enabled()) continue;
                Color saved = gr->color;
                // Widgets that cannot be used read as dimmed.
                if (auto* s = g.GetComponentInParent<Selectable>())
                    if (s->targetGraphic.get() == gr && !s->IsInteractable()) {
                        gr->color.a *= 0.5f;
                    }
                gr->Paint(out, r, alpha, depth, scale);
                gr->color = saved;
            }
        };
        Transform& root = c->transform();
        if (!root.gameObject().activeInHierarchy()) continue;
        float alpha = 1.0f;
        if (auto* group = root.gameObject().GetComponent<CanvasGroup>()) alpha *= group->alpha;
        paint(root.gameObject(), alpha, base);
        int childBase = base + 1;
        for (int i = 0; i < root.childCount(); ++i) {
            const int before = deepest;
            Walk(*root.GetChild(i), alpha, 0,
                 [&](GameObject& g, float a, int walkDepth) { paint(g, a, childBase + walkDepth); });
            if (deepest > before || deepest >= childBase) childBase = deepest + 1;
        }
        base = deepest + 1;
    }
}

bool UISystem::ClaimPointer(Vector2 screen, PointerPick& out) {
    std::vector<Canvas*> canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // The graphic drawn last (topmost) under the point wins.
        GameObject* hit = nullptr;
        Walk((*it)->transform(), 1.0f, 0, [&](GameObject& g, float, int) {
            auto* rt = g.GetComponent<RectTransform>();
            if (!rt) return;
            for (Graphic* gr : g.GetComponents<Graphic>())
                if (gr->enabled() && gr->raycastTarget && rt->Contains(screen) &&
                    BlocksRaycasts(g.transform())) {
                    hit = &g;
                    break;
                }
        });
        if (!hit) continue;
        GameObject* target = hit;
        if (auto* s = hit->GetComponentInParent<Selectable>()) target = &s->gameObject();
        out.object = target;
        out.hasWorldPosition = false;
        return true;
    }
    return false;
}

}  // namespace engine
