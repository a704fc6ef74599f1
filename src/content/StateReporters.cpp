/*
 * Registers callbacks that copy text and colour out of engine components for the state dump, and a
 * locator that turns a UI object into a screen point. Each callback tries concrete types by
 * dynamic_cast and leaves the output untouched when none fits.
 */
#include "content/StateReporters.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/sim/SimRegistry.h"
#include "engine/sim/StateReporter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace content {

void RegisterStateReporters() {
    // Sprite and text renderers keep their own tint beside the material; report what is drawn.
    engine::RegisterStateReporter("render", [](const engine::Component& c, engine::ReportedState& out) {
        // Specific types come before Renderer, whose own colour would otherwise be reported in
        // place of the tint.
        if (auto* t = dynamic_cast<const engine::TextMesh*>(&c)) {
            out.text = t->text();
            out.color = t->color();
        } else if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(&c)) {
            out.color = s->color();
        } else if (auto* r = dynamic_cast<const engine::Renderer*>(&c)) {
            out.color = r->color();
        }
    });
    engine::RegisterStateReporter("ui", [](const engine::Component& c, engine::ReportedState& out) {
        if (auto* t = dynamic_cast<const engine::Text*>(&c)) {
            out.text = t->text;
            out.color = t->color;
        } else if (auto* g = dynamic_cast<const engine::Graphic*>(&c)) {
            out.color = g->color;
        }
    });
    // A script clicking "Canvas/Play" means the middle of the button, wherever its pivot is.
    engine::RegisterScreenLocator("ui", [](const engine::GameObject& o, engine::Vector2& screen) {
        const auto* rt = o.GetComponent<engine::RectTransform>();
        // Without a canvas there is no screen rect, so false tells the caller that no point was
        // written.
        if (!rt || !rt->canvas()) return false;
        const engine::ScreenRect r = rt->screenRect();
        // A rect at x 100 with width 40 gives 120.
        screen = engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        return true;
    });
}

}  // namespace content
