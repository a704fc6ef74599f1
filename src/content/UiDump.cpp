/*
 * Adds a "ui" section to the sim dump by walking the scene's object tree from its roots. One
 * depth-first pass fills two arrays side by side: panel paths, and records for the texts and
 * controls found under a canvas. The walk hands down whether a canvas was met above, so UI
 * components outside a canvas yield no records.
 */
#include "content/UiDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/sim/SimRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace content {

namespace {

using nlohmann::json;

// Climbs from the object to its root, putting each parent's name in front, so C under B under A
// gives "A/B/C".
std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::Transform* p = o.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

// [x, y, width, height] in screen pixels, origin top-left (the script's point coordinates).
json RectOf(const engine::RectTransform& rt) {
    // The engine's rect has its origin at the bottom left, so the top edge is y + height. On a
    // 1000-pixel-high screen, y 100 and height 50 give a flipped y of 850.
    const engine::ScreenRect r = rt.screenRect();
    const float h = static_cast<float>(engine::Camera::screenHeight());
    return json::array({r.x, h - r.y - r.height, r.width, r.height});
}

void Walk(const engine::GameObject& o, bool underCanvas, json& panels, json& elements) {
    // Returning here also skips the children, so nothing below an inactive object or a template is
    // dumped.
    if (!o.activeInHierarchy() || o.isTemplate()) return;
    const auto* rt = o.GetComponent<engine::RectTransform>();
    const bool isCanvas = o.GetComponent<engine::Canvas>() != nullptr;
    // A panel is a non-canvas rect directly under a canvas; deeper rects are not listed as panels.
    const engine::Transform* parent = o.transform().parent();
    if (rt && !isCanvas && parent && parent->gameObject().GetComponent<engine::Canvas>())
        panels.push_back(PathOf(o));
    if (rt && (underCanvas || isCanvas)) {
        json e;
        // The first match decides the kind, so an object holding both a Button and a Text is
        // reported as a button.
        if (const auto* b = o.GetComponent<engine::Button>()) {
            e = {{"kind", "button"}, {"interactable", b->IsInteractable()}};
        } else if (const auto* t = o.GetComponent<engine::Toggle>()) {
            e = {{"kind", "toggle"}, {"value", t->isOn()}, {"interactable", t->IsInteractable()}};
        } else if (const auto* s = o.GetComponent<engine::Slider>()) {
            e = {{"kind", "slider"}, {"value", s->value()}, {"interactable", s->IsInteractable()}};
        } else if (const auto* x = o.GetComponent<engine::Text>()) {
            e = {{"kind", "text"}, {"text", x->text}, {"interactable", false}};
        }
        // A default-constructed json is null, so a rect matching no kind adds no record, though
        // its children are still walked.
        if (!e.is_null()) {
            e["path"] = PathOf(o);
            e["rect"] = RectOf(*rt);
            elements.push_back(std::move(e));
        }
    }
    for (const engine::Transform* c : o.transform().children())
        Walk(c->gameObject(), underCanvas || isCanvas, panels, elements);
}

}  // namespace

void RegisterUiDump() {
    engine::RegisterDumpSection("ui", [](engine::Engine& e) {
        json panels = json::array(), elements = json::array();
        for (const engine::GameObject* root : e.roots()) Walk(*root, false, panels, elements);
        return json{{"scene", e.scenes().activeSceneName()},
                    {"screen", {engine::Camera::screenWidth(), engine::Camera::screenHeight()}},
                    {"panels", std::move(panels)},
                    {"elements", std::move(elements)}};
    });
}

}  // namespace content
