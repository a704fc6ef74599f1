/*
 * Assembles UI objects in layers: Node makes a child with a RectTransform, Panel adds a coloured
 * Image to it, and the widget builders put a control on a panel and hang labels, icons or further
 * panels below it. A control gets its target graphic and parts first and its starting value last.
 * Parts are created in the order they should paint, since UISystem draws siblings by child index.
 */
#include "engine/ui/UiKit.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/IconAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

const Style& DefaultStyle() {
    static const Style s;
    return s;
}

// With no parent, the canvas counts as top-level in UISystem. The order is written after the
// canvas is added, but SortedCanvases compares the orders on each call, so it still takes effect.
GameObject* CanvasRoot(Engine& e, const std::string& name, int sortingOrder) {
    GameObject* g = e.CreateGameObject(name);
    g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    g->AddComponent<RectTransform>();
    return g;
}

GameObject* OverlayCanvas(Engine& e, const std::string& name, int sortingOrder) {
    GameObject* g = CanvasRoot(e, name, sortingOrder);
    // The whole card fits on a tall phone, a tablet or a landscape window.
    g->GetComponent<Canvas>()->shrink = true;
    e.DontDestroyOnLoad(g);
    return g;
}

GameObject* Node(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* g = parent.gameObject().engine().CreateGameObject(name, &parent);
    // The same point for both anchors ties the rect to one spot of the parent, so it keeps `size`
    // when the parent is resized.
    g->AddComponent<RectTransform>()->Anchor(anchor, anchor).Place(at, size);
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
    // Corners and caption scale with the height: a button 100 high gets a radius of 25 and text of
    // 42.
    GameObject* g = Panel(parent, name, anchor, at, size, color, size.y * 0.25f);
    auto* b = g->AddComponent<Button>();
    // UISystem halves the alpha of this one image while the button is not interactable; the
    // caption keeps its full colour.
    b->targetGraphic = g->GetComponent<Image>();
    b->onClick.AddListener(std::move(onClick));
    // If the pointer lands on the caption, ClaimPointer still picks the button, the nearest
    // Selectable at or above the graphic hit.
    Label(g->transform(), "Caption", caption, {0.5f, 0.5f}, {0, 0}, size, size.y * 0.42f, Color(1, 1, 1, 1));
    return b;
}

namespace {

// An atlas icon drawn over a widget; it leaves the pointer to the widget.
void Glyph(Transform& parent, const std::string& icon, float size, Color color) {
    auto* img = Node(parent, "Icon", {0.5f, 0.5f}, {0, 0}, {size, size})->AddComponent<Image>();
    img->sprite = IconAtlas::Get().Find(icon);
    img->color = color;
    img->raycastTarget = false;
}

}  // namespace

Button* IconButton(Transform& parent, const std::string& name, const std::string& icon, Vector2 anchor,
                   Vector2 at, float diameter, const std::string& caption) {
    const Style& st = DefaultStyle();
    GameObject* g = Panel(parent, name, anchor, at, {diameter, diameter}, st.accent, diameter / 2);
    auto* b = g->AddComponent<Button>();
    b->targetGraphic = g->GetComponent<Image>();
    Glyph(g->transform(), icon, diameter * 0.64f, st.onAccent);
    // The caption hangs from the middle of the bottom edge. At diameter 100 its box is 160 wide,
    // centred 22 below the edge, with text of 27; the height stays 40 at any diameter.
    if (!caption.empty())
        Label(g->transform(), "Caption", caption, {0.5f, 0.0f}, {0, -diameter * 0.22f}, {diameter * 1.6f, 40},
              diameter * 0.27f, st.text);
    return b;
}

Toggle* IconToggle(Transform& parent, const std::string& name, const std::string& icon, Vector2 anchor,
                   Vector2 at, float size, bool on) {
    const Style& st = DefaultStyle();
    GameObject* g = Panel(parent, name, anchor, at, {size, size}, st.track, size * 0.25f);
    auto* t = g->AddComponent<Toggle>();
    t->targetGraphic = g->GetComponent<Image>();
    // The accent face shows while on; the plain track while off.
    GameObject* face =
        Panel(g->transform(), "On", {0.5f, 0.5f}, {0, 0}, {size, size}, st.accent, size * 0.25f);
    face->GetComponent<Image>()->raycastTarget = false;
    // Made after the face so that the icon is painted over it while the toggle is on.
    Glyph(g->transform(), icon, size * 0.62f, st.onAccent);
    t->graphic = face;
    // The face is assigned by now, so the starting state has a graphic to act on.
    t->SetIsOnWithoutNotify(on);
    return t;
}

Slider* TrackSlider(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                    float min, float max, bool wholeNumbers, float value) {
    const Style& st = DefaultStyle();
    GameObject* g = Panel(parent, name, anchor, at, size, st.track, size.y / 2);
    auto* s = g->AddComponent<Slider>();
    s->targetGraphic = g->GetComponent<Image>();
    GameObject* fill = Panel(g->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, size, st.accent, size.y / 2);
    fill->GetComponent<Image>()->raycastTarget = false;
    // The knob stands out from the track: a track 50 high gets a knob of 80 with radius 40,
    // anchored at the track's left end.
    GameObject* knob = Panel(g->transform(), "Handle", {0, 0.5f}, {0, 0}, {size.y * 1.6f, size.y * 1.6f},
                             st.onAccent, size.y * 0.8f);
    knob->GetComponent<Image>()->raycastTarget = false;
    s->fill = fill->GetComponent<Image>();
    s->handle = knob->GetComponent<RectTransform>();
    s->minValue = min;
    s->maxValue = max;
    s->wholeNumbers = wholeNumbers;
    // Set after the parts, the limits and the whole-number mode, which bear on how a value is
    // taken and shown.
    s->SetValueWithoutNotify(value);
    return s;
}

Dropdown* OptionDropdown(Transform& parent, const std::string& name, const std::vector<std::string>& options,
                         Vector2 anchor, Vector2 at, Vector2 size, int value) {
    const Style& st = DefaultStyle();
    GameObject* g = Panel(parent, name, anchor, at, size, st.track, size.y * 0.3f);
    auto* d = g->AddComponent<Dropdown>();
    d->targetGraphic = g->GetComponent<Image>();
    d->options = options;
    d->itemHeight = size.y;
    d->itemTextColor = st.text;
    d->captionText =
        Label(g->transform(), "Caption", "", {0.5f, 0.5f}, {0, 0}, size, size.y * 0.45f, st.text);
    // Comes last, once the options it selects from and the caption label are in place.
    d->SetValueWithoutNotify(value);
    return d;
}

}  // namespace engine::ui
