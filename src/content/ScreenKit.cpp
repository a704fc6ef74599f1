/*
 * Builds the shared pieces of the game's screens from the engine's UI primitives: canvases,
 * modals, buttons, badges, a coin counter, icons and the title. A screen makes a canvas, hangs
 * pieces under it and keeps the returned pointers to what it will change later. Inner sizes of
 * buttons and badges mostly follow from one height or diameter, so a piece keeps its proportions
 * at another size.
 */
#include "content/ScreenKit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/IconAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiKit.h"

namespace content::screen {

using namespace engine;

// The canvas goes to Engine::Current(), not to an engine passed in, so the right one must be
// current while a screen is built.
GameObject* Canvas(const std::string& name, int sortingOrder) {
    GameObject* g = ui::CanvasRoot(Engine::Current(), name, sortingOrder);
    g->GetComponent<engine::Canvas>()->shrink = true;
    return g;
}

GameObject* Fill(Transform& parent, const std::string& name, Color color) {
    return ui::Backdrop(parent, name, color);
}

// Returns the backdrop, not the card, so activating the result shows both. Contents belong on the
// card, which CardOf finds.
GameObject* Modal(Transform& parent, const std::string& name, Vector2 size, const std::string& title) {
    GameObject* back = Fill(parent, name, {0.05f, 0.08f, 0.18f, 0.55f});
    GameObject* card = ui::Panel(back->transform(), "Card", {0.5f, 0.5f}, {0, 0}, size, kCard, 48);
    if (!title.empty())
        ui::Label(card->transform(), "Title", title, {0.5f, 1}, {0, -95}, {size.x - 60, 100}, 68, kInk);
    // Starts hidden; the caller can still fill the card and activates the modal when it is wanted.
    back->SetActive(false);
    return back;
}

// Finds the card by the name Modal gave it and dereferences the result unchecked, so pass only a
// modal made there and do not rename its card.
Transform& CardOf(GameObject* modal) {
    return *modal->transform().Find("Card");
}

Button* Pill(Transform& parent, const std::string& name, const std::string& label, Vector2 anchor, Vector2 at,
             Vector2 size, Color color, const std::string& icon, std::function<void()> onClick) {
    GameObject* g = ui::Panel(parent, name, anchor, at, size, color, size.y / 2);
    auto* b = g->AddComponent<Button>();
    b->targetGraphic = g->GetComponent<Image>();
    // An icon at the left pushes the label right, and the label's width shrinks by twice the shift
    // so that its right edge stays put. For 260 x 136 the shift is 47.6 and the width falls from
    // 192 to 96.8; the edge is 96 from the centre either way.
    const float textShift = icon.empty() ? 0 : size.y * 0.35f;
    if (!icon.empty())
        Icon(g->transform(), "Icon", icon, {0, 0.5f}, {size.y * 0.62f, 0}, size.y * 0.62f, kWhite);
    ui::Label(g->transform(), "Label", label, {0.5f, 0.5f}, {textShift, 0},
              {size.x - size.y * 0.5f - textShift * 2, size.y * 0.8f}, size.y * 0.42f, kWhite);
    // An empty function is not added, so a caller may pass none and add its own listener later.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

// The caption hangs below the disc, outside its bounds and 46 wider than it, so the layout must
// leave room there.
Button* Round(Transform& parent, const std::string& name, const std::string& icon, Vector2 anchor, Vector2 at,
              float diameter, Color color, const std::string& caption, std::function<void()> onClick) {
    GameObject* g = ui::Panel(parent, name, anchor, at, {diameter, diameter}, color, diameter / 2);
    auto* b = g->AddComponent<Button>();
    b->targetGraphic = g->GetComponent<Image>();
    Icon(g->transform(), "Icon", icon, {0.5f, 0.5f}, {0, 0}, diameter * 0.6f, kWhite);
    if (!caption.empty())
        ui::Label(g->transform(), "Caption", caption, {0.5f, 0}, {0, -34}, {diameter + 46, 52}, 36, kInk);
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

// The centre lies a quarter of the diameter inside the parent's top right corner, so a quarter
// sticks out on both sides: a badge of 60 reaches 15 past the corner.
Text* Badge(Transform& parent, const std::string& text, float diameter) {
    GameObject* b = ui::Panel(parent, "Badge", {1, 1}, {-diameter * 0.25f, -diameter * 0.25f},
                              {diameter, diameter}, kRed, diameter / 2);
    // Lets a press on the badge go to what lies under it.
    b->GetComponent<Image>()->raycastTarget = false;
    return ui::Label(b->transform(), "Count", text, {0.5f, 0.5f}, {0, 0}, {diameter, diameter},
                     diameter * 0.6f, kWhite);
}

// Returns the number's text for the caller to update. `pill` is an optional output for the whole
// object and may be null.
Text* CoinPill(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, GameObject** pill) {
    GameObject* g = ui::Panel(parent, name, anchor, at, {280, 100}, {0.12f, 0.18f, 0.36f, 0.78f}, 50);
    g->GetComponent<Image>()->raycastTarget = false;
    if (pill) *pill = g;
    Icon(g->transform(), "CoinIcon", "coin", {0, 0.5f}, {52, 0}, 84, kGold);
    Text* t = ui::Label(g->transform(), "Coins", "0", {0.5f, 0.5f}, {35, 0}, {170, 80}, 56, kWhite);
    return t;
}

GameObject* Icon(Transform& parent, const std::string& name, const std::string& icon, Vector2 anchor,
                 Vector2 at, float size, Color color) {
    GameObject* g = ui::Node(parent, name, anchor, at, {size, size});
    auto* img = g->AddComponent<Image>();
    img->sprite = IconAtlas::Get().Find(icon);
    img->color = color;
    // Icons sit on top of buttons, so they must not take the press themselves.
    img->raycastTarget = false;
    return g;
}

// All lengths are multiplied by `s`, so the whole title scales as one.
void Title(Transform& parent, Vector2 anchor, Vector2 at, float s) {
    GameObject* g = ui::Node(parent, "Title", anchor, at, {700 * s, 420 * s});
    // A pile of three stacks in the palette's first colours, seen from the side.
    const Color colors[] = {{0.93f, 0.33f, 0.36f, 1},
                            {0.99f, 0.78f, 0.22f, 1},
                            {0.25f, 0.66f, 0.93f, 1},
                            {0.36f, 0.78f, 0.45f, 1},
                            {0.66f, 0.45f, 0.90f, 1}};
    const int heights[] = {3, 5, 4};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < heights[c]; ++k) {
            // Colours change every two pieces, and each stack starts two colours after the one
            // before. The middle stack takes 2, 2, 3, 3, 4; in the last one, c = 2 and k = 2 give
            // 5, which wraps to 0.
            const Color col = colors[(c * 2 + k / 2) % 5];
            GameObject* piece = Icon(g->transform(), "Piece", "hexagon", {0.5f, 0},
                                     {(c - 1) * 150.0f * s, (170 + k * 34.0f) * s}, 130 * s, col);
            // Flattened to 0.55, a piece of 130 is 71.5 high; with steps of 34 the pieces overlap
            // and read as a pile.
            piece->transform().SetLocalScale({1, 0.55f, 1});
        }
    Text* name = ui::Label(g->transform(), "Name", "HEXPILE", {0.5f, 0}, {0, 30 * s}, {680 * s, 130 * s},
                           120 * s, kWhite);
    (void)name;
}

}  // namespace content::screen
