/*
 * Builds overlay interfaces in code from engine objects and components. A caller makes an
 * OverlayCanvas first and passes its transform, or that of a piece below it, as the parent of the
 * others. Panel and Label share Node for placement, and TextButton is a Panel with a Label inside
 * it. The pointers returned are plain ones to objects created through the engine.
 */
#include "sdk/OverlayUi.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace sdk::ui {

using namespace engine;

namespace {

// Passes one point as both anchors, so `at` and `size` alone set the rectangle. The new object
// goes to the engine that owns the parent.
GameObject* Node(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* g = parent.gameObject().engine().CreateGameObject(name, &parent);
    g->AddComponent<RectTransform>()->Anchor(anchor, anchor).Place(at, size);
    return g;
}

}  // namespace

// Created without a parent and marked to outlast scene loads, so whoever opens the overlay also
// has to remove it.
GameObject* OverlayCanvas(Engine& e, const std::string& name, int sortingOrder) {
    GameObject* g = e.CreateGameObject(name);
    auto* canvas = g->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->shrink = true;  // the whole card fits on a tall phone, a tablet or a landscape window
    g->AddComponent<RectTransform>();
    e.DontDestroyOnLoad(g);
    return g;
}

GameObject* Panel(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                  Color color, float cornerRadius) {
    GameObject* g = Node(parent, name, anchor, at, size);
    auto* img = g->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = cornerRadius;
    return g;
}

GameObject* Backdrop(Transform& parent, const std::string& name, Color color) {
    GameObject* g = parent.gameObject().engine().CreateGameObject(name, &parent);
    // Skips Node because the rectangle comes from FillScreen, not from an anchor and a size.
    g->AddComponent<RectTransform>()->FillScreen();
    g->AddComponent<Image>()->color = color;
    return g;
}

Text* Label(Transform& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 at,
            Vector2 size, float fontSize, Color color) {
    GameObject* g = Node(parent, name, anchor, at, size);
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

Button* TextButton(Transform& parent, const std::string& name, const std::string& caption, Vector2 anchor,
                   Vector2 at, Vector2 size, Color color, std::function<void()> onClick) {
    // Proportions follow the height: a button 100 high gets a corner radius of 25 and a caption of
    // size 42.
    GameObject* g = Panel(parent, name, anchor, at, size, color, size.y * 0.25f);
    auto* b = g->AddComponent<Button>();
    // Relies on Panel having added the Image already; the button's target is its own background,
    // not the caption.
    b->targetGraphic = g->GetComponent<Image>();
    // The handler is stored with the button, so whatever it captures must stay valid while the
    // button can be clicked.
    b->onClick.AddListener(std::move(onClick));
    Label(g->transform(), "Caption", caption, {0.5f, 0.5f}, {0, 0}, size, size.y * 0.42f, Color(1, 1, 1, 1));
    return b;
}

}  // namespace sdk::ui
