#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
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

void UISystem::Register(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    sortedValid_ = false;
}

void UISystem::Unregister(Canvas* canvas) {
    std::erase(canvases_, canvas);
    std::erase_if(layouts_, [canvas](const CanvasLayout& l) { return l.canvas == canvas; });
    sortedValid_ = false;
}

namespace {

// Where a component stands in hierarchy order: the root's index, each child index down to its
// object, then its index among the object's components.
std::vector<std::size_t> HierarchyPath(const Component& c) {
    std::vector<std::size_t> path;
    const GameObject& g = c.gameObject();
    const std::vector<Component*> own = g.components();
    path.push_back(static_cast<std::size_t>(std::find(own.begin(), own.end(), &c) - own.begin()));
    for (const Transform* t = &g.transform(); t; t = t->parent())
        path.push_back(static_cast<std::size_t>(t->GetSiblingIndex()));
    std::reverse(path.begin(), path.end());
    return path;
}

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

}  // namespace

const std::vector<Canvas*>& UISystem::SortedCanvases() {
    bool fresh = sortedValid_ && sortedStructure_ == engine_.structureChanges() &&
                 sortedOrders_.size() == canvases_.size();
    for (std::size_t i = 0; fresh && i < canvases_.size(); ++i)
        fresh = sortedOrders_[i] == canvases_[i]->sortingOrder;
    if (fresh) return sorted_;
    // Nested canvases are painted by their outer canvas' walk.
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> top;
    for (Canvas* c : canvases_) {
        Transform* p = c->transform().parent();
        if (!c->enabled() || (p && p->gameObject().GetComponentInParent<Canvas>(true))) continue;
        top.emplace_back(HierarchyPath(*c), c);
    }
    std::sort(top.begin(), top.end());
    sorted_.clear();
    for (const auto& [path, c] : top) sorted_.push_back(c);
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    sortedOrders_.clear();
    for (Canvas* c : canvases_) sortedOrders_.push_back(c->sortingOrder);
    sortedStructure_ = engine_.structureChanges();
    sortedValid_ = true;
    return sorted_;
}

void UISystem::BuildEntries(CanvasLayout& layout) {
    layout.entries.clear();
    // The same walk as painting: active objects only, pre-order.
    auto visit = [&layout](auto& self, Transform& t, int parentEntry) -> void {
        GameObject& g = t.gameObject();
        if (!g.activeInHierarchy()) return;
        int own = -1;
        if (auto* rt = g.GetComponent<RectTransform>()) {
            own = static_cast<int>(layout.entries.size());
            layout.entries.push_back(Entry{rt, parentEntry, {}, false, {}, {}, false});
        }
        for (int i = 0; i < t.childCount(); ++i) self(self, *t.GetChild(i), own);
    };
    visit(visit, layout.canvas->transform(), -1);
    layout.structure = layout.canvas->transform().structureChanges();
    layout.built = true;
}

void UISystem::Layout() {
    const std::vector<Canvas*>& canvases = SortedCanvases();
    // What every rect's place depends on besides its own chain.
    inputsScratch_.clear();
    inputsScratch_.push_back(static_cast<float>(Camera::screenWidth()));
    inputsScratch_.push_back(static_cast<float>(Camera::screenHeight()));
    const Canvas::Insets safe = Canvas::safeArea();
    inputsScratch_.insert(inputsScratch_.end(), {safe.left, safe.top, safe.right, safe.bottom});
    for (Canvas* c : canvases_) inputsScratch_.push_back(c->scaleFactor());
    const bool everything =
        inputsScratch_.size() != layoutInputs_.size() ||
        std::memcmp(inputsScratch_.data(), layoutInputs_.data(), inputsScratch_.size() * sizeof(float)) != 0;
    layoutInputs_.swap(inputsScratch_);

    for (Canvas* c : canvases) {
        auto it = std::find_if(layouts_.begin(), layouts_.end(),
                               [c](const CanvasLayout& l) { return l.canvas == c; });
        if (it == layouts_.end()) {
            layouts_.emplace_back();
            layouts_.back().canvas = c;
            it = std::prev(layouts_.end());
        }
        CanvasLayout& layout = *it;
        bool all = everything;
        if (!layout.built || layout.structure != c->transform().structureChanges()) {
            BuildEntries(layout);
            all = true;
        }
        for (Entry& e : layout.entries) {
            RectTransform& rt = *e.rect;
            const float fields[10] = {
                rt.anchorMin.x, rt.anchorMin.y,        rt.anchorMax.x,        rt.anchorMax.y, rt.pivot.x,
                rt.pivot.y,     rt.anchoredPosition.x, rt.anchoredPosition.y, rt.sizeDelta.x, rt.sizeDelta.y};
            const Transform& t = rt.transform();
            const bool dirty =
                all || (e.parent >= 0 && layout.entries[static_cast<std::size_t>(e.parent)].synced) ||
                std::memcmp(fields, e.fields, sizeof(fields)) != 0 || rt.fullScreen != e.fullScreen ||
                !SameBits(t.localPosition(), e.local) || !SameBits(t.position(), e.world);
            e.synced = dirty;
            if (!dirty) continue;
            rt.SyncTransform();
            const float after[10] = {
                rt.anchorMin.x, rt.anchorMin.y,        rt.anchorMax.x,        rt.anchorMax.y, rt.pivot.x,
                rt.pivot.y,     rt.anchoredPosition.x, rt.anchoredPosition.y, rt.sizeDelta.x, rt.sizeDelta.y};
            std::memcpy(e.fields, after, sizeof(after));
            e.fullScreen = rt.fullScreen;
            e.local = t.localPosition();
            e.world = t.position();
        }
        // Writing the positions counted as changes below the canvas, not as structure.
        layout.structure = c->transform().structureChanges();
    }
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
    const std::vector<Canvas*> canvases = SortedCanvases();
    for (Canvas* c : canvases) {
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
    const std::vector<Canvas*> canvases = SortedCanvases();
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
