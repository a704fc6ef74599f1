/*
 * Adds a "ui" section to the state dump: the scene's name, the screen and its safe area, the
 * panels directly under a canvas, and the buttons, toggles, sliders and texts with their
 * rectangles. RegisterUiDump installs a callback that first numbers the active UI objects in
 * painting order and then walks the scene from its roots. Walk asks that numbering whether a
 * full-screen graphic painted later covers an element. Inactive objects and templates are left out
 * together with everything beneath them.
 */
#include "content/UiDump.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/sim/SimRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace content {

namespace {

using nlohmann::json;

// Names from the root down, joined by "/". Siblings with equal names therefore get the same path.
std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::Transform* p = o.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

// [x, y, width, height] in screen pixels, origin top-left (the script's point coordinates).
json RectOf(const engine::ScreenRect& r) {
    const float h = static_cast<float>(engine::Camera::screenHeight());
    // The screen rectangle counts y from the bottom edge, so it is flipped: on a screen 1000 high,
    // y = 100 with height 50 becomes 1000 - 100 - 50 = 850 from the top.
    return json::array({r.x, h - r.y - r.height, r.width, r.height});
}

bool IsAncestor(const engine::GameObject& a, const engine::GameObject& o) {
    for (const engine::Transform* p = o.transform().parent(); p; p = p->parent())
        if (&p->gameObject() == &a) return true;
    return false;
}

// A full-screen graphic that takes the pointer: whatever is painted before it cannot be touched.
bool Blocks(const engine::GameObject& o, const engine::RectTransform& rt) {
    const auto* img = o.GetComponent<engine::Image>();
    if (!img || !img->raycastTarget || !img->enabled()) return false;
    const engine::ScreenRect r = rt.screenRect();
    const float w = static_cast<float>(engine::Camera::screenWidth());
    const float h = static_cast<float>(engine::Camera::screenHeight());
    // Half a pixel of slack on each side, so that rounding in the layout does not keep a
    // full-screen graphic from counting.
    return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= w - 0.5f && r.y + r.height >= h - 0.5f;
}

// The order in which the UI system paints: canvases by sorting order (equal orders in
// hierarchy order), each one depth-first.
struct PaintOrder {
    std::unordered_map<const engine::GameObject*, int> index;
    std::vector<const engine::GameObject*> blockers;

    void Number(const engine::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        const auto* rt = o.GetComponent<engine::RectTransform>();
        // The size is read before the new entry is inserted, so the first object gets 0. A parent
        // is numbered before its children, as it is painted before them.
        index[&o] = static_cast<int>(index.size());
        // A canvas object itself is never listed as a blocker, even if it carries an image.
        if (rt && !o.GetComponent<engine::Canvas>() && Blocks(o, *rt)) blockers.push_back(&o);
        for (const engine::Transform* c : o.transform().children()) Number(c->gameObject());
    }

    explicit PaintOrder(engine::Engine& e) {
        std::vector<const engine::GameObject*> canvases;
        std::vector<const engine::GameObject*> stack;
        for (const engine::GameObject* root : e.roots()) {
            stack.push_back(root);
            while (!stack.empty()) {
                const engine::GameObject* o = stack.back();
                stack.pop_back();
                if (!o->activeInHierarchy() || o->isTemplate()) continue;
                if (o->GetComponent<engine::Canvas>()) {
                    canvases.push_back(o);
                    // The search stops at a canvas: one nested inside it is numbered with its
                    // parent and not sorted on its own.
                    continue;
                }
                const auto& kids = o->transform().children();
                // Pushed in reverse, so the first child is popped first. The canvases are thus
                // collected in hierarchy order, which the stable sort keeps for equal sorting
                // orders.
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
            }
        }
        std::stable_sort(canvases.begin(), canvases.end(), [](const auto* a, const auto* b) {
            return a->template GetComponent<engine::Canvas>()->sortingOrder <
                   b->template GetComponent<engine::Canvas>()->sortingOrder;
        });
        for (const engine::GameObject* c : canvases) Number(*c);
    }

    // Painted under a blocker that it does not belong to.
    bool Covered(const engine::GameObject& o) const {
        const auto at = index.find(&o);
        // An object that got no number is reported as not covered.
        if (at == index.end()) return false;
        for (const engine::GameObject* b : blockers)
            if (index.at(b) > at->second && !IsAncestor(*b, o)) return true;
        return false;
    }
};

void Walk(const engine::GameObject& o, bool underCanvas, const PaintOrder& order, json& panels,
          json& elements) {
    if (!o.activeInHierarchy() || o.isTemplate()) return;
    const auto* rt = o.GetComponent<engine::RectTransform>();
    const bool isCanvas = o.GetComponent<engine::Canvas>() != nullptr;
    const engine::Transform* parent = o.transform().parent();
    // Only direct children of a canvas count as panels; deeper objects can still appear among the
    // elements.
    if (rt && !isCanvas && parent && parent->gameObject().GetComponent<engine::Canvas>())
        panels.push_back(PathOf(o));
    if (rt && (underCanvas || isCanvas)) {
        json e;
        const engine::ScreenRect r = rt->screenRect();
        // The first match decides the kind, so an object with both a button and a text is listed
        // once, as a button. A label on a child object gets its own entry.
        if (const auto* b = o.GetComponent<engine::Button>()) {
            e = {{"kind", "button"}, {"interactable", b->IsInteractable()}};
        } else if (const auto* t = o.GetComponent<engine::Toggle>()) {
            e = {{"kind", "toggle"}, {"value", t->isOn()}, {"interactable", t->IsInteractable()}};
        } else if (const auto* s = o.GetComponent<engine::Slider>()) {
            e = {{"kind", "slider"}, {"value", s->value()}, {"interactable", s->IsInteractable()}};
        } else if (const auto* x = o.GetComponent<engine::Text>()) {
            e = {{"kind", "text"}, {"text", x->text}, {"interactable", false}};
            // What the words take when painted, to compare with the box they are given.
            float w = 0, h = 0;
            if (!x->text.empty()) engine::Font::Default().Measure(x->text, w, h);
            // The measured size is multiplied by font size and layout scale: a width of 3 at size
            // 40 and scale 0.5 takes 60 pixels. Empty text stays at 0 by 0.
            const float px = x->fontSize * rt->scale();
            e["textSize"] = {w * px, h * px};
        }
        // Still null when the object has none of the four components; it is skipped, but its
        // children are visited all the same.
        if (!e.is_null()) {
            e["path"] = PathOf(o);
            e["rect"] = RectOf(r);
            e["covered"] = order.Covered(o);
            elements.push_back(std::move(e));
        }
    }
    for (const engine::Transform* c : o.transform().children())
        Walk(c->gameObject(), underCanvas || isCanvas, order, panels, elements);
}

}  // namespace

void RegisterUiDump() {
    engine::RegisterDumpSection("ui", [](engine::Engine& e) {
        // The numbering has to be complete before the walk, because an element can be covered by
        // something painted much later, even on another canvas.
        const PaintOrder order(e);
        json panels = json::array(), elements = json::array();
        for (const engine::GameObject* root : e.roots()) Walk(*root, false, order, panels, elements);
        return json{{"scene", e.scenes().activeSceneName()},
                    {"screen", {engine::Camera::screenWidth(), engine::Camera::screenHeight()}},
                    {"safeArea", RectOf(engine::Canvas::SafeRect())},
                    {"panels", std::move(panels)},
                    {"elements", std::move(elements)}};
    });
}

}  // namespace content
