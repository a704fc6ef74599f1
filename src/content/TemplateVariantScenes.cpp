/*
 * Builds four playable variants of the showcase board, each registered with the scene manager
 * under its own name. Each builder first takes a renamed showcase from VariantBoard, lays a
 * prepared position unless a board file is pending, then adds its own components, labels and
 * listeners. The helpers above the builders make the shared parts: stacks as lists of colour
 * indices, scale clips, the collected counter and the buyable cells. Much of the control flow runs
 * through events bound to methods by name, so the strings given to AddPersistentListener must
 * match the methods of their targets. The levels scene also installs a host that decides when a
 * level has failed.
 */
#include "content/TemplateVariantScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "content/BoardBuilders.h"
#include "content/BoardFile.h"
#include "content/BoardLayout.h"
#include "content/BuyableCellRecord.h"
#include "content/Palette.h"
#include "content/ShowcaseScene.h"
#include "content/TemplateSounds.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiKit.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/CollectedEffects.h"
#include "morvane/CollectedPiecesCounter.h"
#include "morvane/CollectedStacksCounter.h"
#include "morvane/ColorManager.h"
#include "morvane/LevelManager.h"
#include "morvane/LockInStack.h"
#include "morvane/LockedSlotsWithKey.h"
#include "morvane/MoneyChooserUI.h"
#include "morvane/MoneyImageMoving.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/ShowcaseHost.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SoundsManagerForTemplate.h"
#include "morvane/UnlockableGrid.h"

namespace content {

namespace ui = engine::ui;

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr int kBuyLayer =
    4;  // outside the cells' sweep mask: a cell never takes a buy visual for a neighbour
const Color kGold{1.0f, 0.78f, 0.15f, 1};
const Color kSlate{0.36f, 0.40f, 0.50f, 1};
const Color kDark{0.16f, 0.18f, 0.24f, 1};
const Color kBuyBase{0.58f, 0.62f, 0.70f, 1};

GameObject* Child(engine::Engine& e, const std::string& name, GameObject* parent) {
    return e.CreateGameObject(name, &parent->transform());
}

// The showcase board under another name: each variant keeps its own queue, currency and keys.
GameObject* VariantBoard(engine::Engine& e, const std::string& name, bool& boardFromFile) {
    // Tells the builder whether a board file is pending, in which case it leaves out its own
    // starting position.
    boardFromFile = PendingBoard().has_value();
    BuildShowcase(e);
    // The root is recognised by the showcase's own name, so this search has to come before the
    // rename below. A showcase root must exist after BuildShowcase, because the result is used
    // without a null check.
    GameObject* root = nullptr;
    for (Morvane::ShowcaseParent* sp : e.FindObjectsOfType<Morvane::ShowcaseParent>(true))
        if (sp->gameObject().name() == kShowcaseScene) root = &sp->gameObject();
    root->SetName(name);
    return root;
}

// Gives null when the root has no "Board" or the board has no cell of that number.
engine::Transform* CellOf(GameObject* root, int n) {
    engine::Transform* board = root->transform().Find("Board");
    return board ? board->Find("Cell " + std::to_string(n)) : nullptr;
}

// Turns a short list of (cell number, pieces) pairs into a full BoardSetup; cells that are not
// listed keep their default. The offers are always set, even from an empty list, and entries past
// kOfferSlots are dropped. Cell numbers index the array directly, so they must lie within the
// setup's range.
BoardSetup Setup(std::vector<std::pair<int, PieceColors>> cells, std::vector<PieceColors> offers) {
    BoardSetup s;
    for (auto& [n, pieces] : cells) s.cells[static_cast<size_t>(n)] = pieces;
    s.offers.emplace();
    for (size_t k = 0; k < offers.size() && k < BoardSetup::kOfferSlots; ++k) (*s.offers)[k] = offers[k];
    return s;
}

// A stack part of n pieces in one colour: Run(3, c) is three equal entries holding c's index.
PieceColors Run(int n, Morvane::StackColors::StackColor c) {
    return PieceColors(static_cast<size_t>(n), static_cast<int>(c));
}

// Puts the parts end to end, lowest piece first, since stacks are laid in list order. Run(2,
// Green) followed by Run(9, Red) gives 11 pieces with red on top.
PieceColors Join(std::initializer_list<PieceColors> parts) {
    PieceColors out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Each key is a pair of time in seconds and scale, applied equally to all three axes. With
// hideAtEnd a second track keeps the object active from time 0 and switches it off at the clip's
// full length, so the last scale key should not come later than that.
engine::AnimationClipPtr ScaleClip(const std::string& name, float length,
                                   std::vector<std::pair<float, float>> keys, bool hideAtEnd = false) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length);
    auto& scale = clip->AddTrack(engine::AnimationTrack::Property::LocalScale);
    for (const auto& [t, s] : keys) scale.Add(t, Vector3(s, s, s));
    if (hideAtEnd) clip->AddTrack(engine::AnimationTrack::Property::Active).Add(0, true).Add(length, false);
    return clip;
}

// The clip becomes the component's current one but does not start by itself; something else has to
// play it. It is stored under its own name, and the same name is used to select it.
engine::Animation* AddClip(GameObject* g, const engine::AnimationClipPtr& clip) {
    auto* anim = g->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(clip, clip->name);
    anim->clip = clip->name;
    return anim;
}

// Screen UI that belongs to one board (its counter must sit beneath the board's showcase root).
GameObject* BoardCanvas(engine::Engine& e, GameObject* root, const std::string& name = "HUD") {
    GameObject* hud = Child(e, name, root);
    // Order 1 is the default for a board's own UI; the levels scene raises its canvas to 5
    // afterwards.
    hud->AddComponent<engine::Canvas>()->sortingOrder = 1;
    hud->AddComponent<engine::RectTransform>();
    return hud;
}

// An icon is a square panel with the atlas sprite set on its image. It is no raycast target, so it
// does not take the pointer from what lies beneath it.
engine::Image* IconImage(engine::Transform& parent, const std::string& name, const std::string& icon,
                         Vector2 anchor, Vector2 at, float size, Color color) {
    GameObject* g = ui::Panel(parent, name, anchor, at, {size, size}, color);
    auto* img = g->GetComponent<engine::Image>();
    img->sprite = engine::IconAtlas::Get().Find(icon);
    img->raycastTarget = false;
    return img;
}

// Pointers to the objects BuildCounter made, for a scene to adjust later. The money scene, for
// instance, makes the bar transparent and ties the counter's responses to toggles.
struct CounterHud {
    GameObject* hud = nullptr;
    Morvane::CollectedPiecesCounter* counter = nullptr;
    GameObject* icon = nullptr;
    GameObject* bar = nullptr;
};

// The collected counter at the top of the screen: coin icon and count, "+1" pop-ups, a pulse of
// the icon and a burst of coins flying to it on every collection.
CounterHud BuildCounter(engine::Engine& e, GameObject* root) {
    CounterHud h;
    h.hud = BoardCanvas(e, root);
    engine::Transform& hud = h.hud->transform();
    const Vector2 top{0.5f, 1.0f};
    h.bar = ui::Panel(hud, "CoinBar", top, {0, -130}, {380, 130}, ui::DefaultStyle().panel, 65);
    h.icon = &IconImage(hud, "CoinIcon", "coin", top, {-115, -130}, 96, kGold)->gameObject();
    // The icon swells from 1 to 1.35 in the first 0.1 s and is back at 1 after 0.25 s, so a
    // finished pulse leaves its size unchanged.
    AddClip(h.icon, ScaleClip("Pulse", 0.25f, {{0, 1}, {0.1f, 1.35f}, {0.25f, 1}}));

    engine::Text* text =
        ui::Label(hud, "Coins", "0", top, {45, -130}, {220, 110}, 78, ui::DefaultStyle().text);
    GameObject* pops = ui::Panel(hud, "Pops", top, {-330, -130}, {260, 70}, Color(0, 0, 0, 0));
    pops->GetComponent<engine::Image>()->raycastTarget = false;
    // Five labels at x = -100, -50, 0, 50 and 100 around the centre of the strip, all hidden at
    // the start. They exist before CollectedEffects is added to their parent.
    for (int i = 0; i < 5; ++i) {
        engine::Text* t = ui::Label(pops->transform(), "+1", "+1", {0.5f, 0.5f}, {-100.0f + 50.0f * i, 0},
                                    {80, 60}, 44, kGold);
        t->gameObject().SetActive(false);
    }
    auto* effects = pops->AddComponent<Morvane::CollectedEffects>();

    GameObject* burst = ui::Panel(hud, "CoinBurst", {0.5f, 0.5f}, {0, 180}, {10, 10}, Color(0, 0, 0, 0));
    burst->GetComponent<engine::Image>()->raycastTarget = false;
    // Six coins 30 apart, from x = -75 to 75, with every second one raised by 30 so that they form
    // a zigzag.
    for (int i = 0; i < 6; ++i)
        IconImage(burst->transform(), "Coin", "coin", {0.5f, 0.5f}, {-75.0f + 30.0f * i, (i % 2) * 30.0f}, 64,
                  kGold);
    // The coins take their resting places from the laid-out screen before they first fly.
    for (engine::RectTransform* rt : h.hud->GetComponentsInChildren<engine::RectTransform>(true))
        rt->SyncTransform();
    // Hidden only after the positions were synced, and before the movers are added, so each coin
    // gets its speed, distance and target while the burst is inactive.
    burst->SetActive(false);
    for (int i = 0; i < burst->transform().childCount(); ++i) {
        auto* coin = burst->transform().GetChild(i)->gameObject().AddComponent<Morvane::MoneyImageMoving>();
        coin->speed = 1500;
        coin->distance = 160;
        // All the coins head for the same target, the icon beside the count.
        coin->moneyTargetTransform = h.icon;
    }

    // The counter sits on the count's text object and is its own listener: one OnCollected event
    // starts the icon's pulse, the "+1" pop-ups and the flying coins. These three are the
    // responses that the money scene's toggles switch on and off.
    auto* counter = text->gameObject().AddComponent<Morvane::CollectedPiecesCounter>();
    counter->animToPlay = h.icon->GetComponent<engine::Animation>();
    counter->collectedEffects = effects;
    counter->moneySpawnerUI = burst;
    counter->OnCollected.AddPersistentListener(counter, "PlayAnimation");
    counter->OnCollected.AddPersistentListener(counter, "PlayParticle");
    counter->OnCollected.AddPersistentListener(counter, "Move");
    h.counter = counter;
    return h;
}

// Cell -> "Locked Buy" marker (blocks the cell) -> the buyable visual with its price and cover.
Morvane::UnlockableGrid* MakeBuyable(engine::Engine& e, GameObject* root, int n, int price, bool payInFull) {
    // Gives null if the cell does not exist. Callers that use the result directly rely on their
    // cell numbers being on the board.
    engine::Transform* cell = CellOf(root, n);
    if (!cell) return nullptr;
    GameObject& c = cell->gameObject();
    auto* occupied = c.GetComponent<Morvane::OccupiedGrid>();
    // A cell may already carry an OccupiedGrid, and then that one is kept instead of adding a
    // second.
    if (!occupied) occupied = c.AddComponent<Morvane::OccupiedGrid>();
    GameObject* marker = Child(e, "Locked Buy", &c);
    marker->transform().SetLocalPosition({0, 0, 0});
    // A base under the visual; its colour matches no piece.
    marker->AddComponent<engine::MeshRenderer>(engine::MeshFactory::HexPrism(1.08f, 0.04f),
                                               engine::Material::Lit("BuyBase", kBuyBase));
    GameObject* visual = Child(e, "BuyVisual", marker);
    visual->SetLayer(kBuyLayer);
    // Raised by 0.02 so that the visual stands on the thin base, whose slightly larger radius
    // (1.08 against 1.05) leaves a narrow edge showing around it.
    visual->transform().SetLocalPosition({0, 0.02f, 0});
    visual->AddComponent<engine::MeshRenderer>(engine::MeshFactory::HexPrism(1.05f, 0.22f),
                                               engine::Material::Lit("Buy", kSlate));
    visual->AddComponent<engine::BoxCollider>()->size = {1.7f, 0.5f, 1.5f};
    GameObject* label = Child(e, "Price", visual);
    label->transform().SetLocalPosition({0.18f, 0.5f, 0});
    label->transform().SetRotation(engine::Quaternion::Euler(60, 0, 0));
    auto* text = label->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(0.55f);
    text->SetColor(Color::white);
    GameObject* coin = Child(e, "Coin", visual);
    coin->transform().SetLocalPosition({-0.45f, 0.25f, 0});
    coin->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Cylinder(0.22f, 0.06f),
                                             engine::Material::Lit("BuyCoin", kGold));
    GameObject* cover = Child(e, "Cover", visual);
    cover->transform().SetLocalPosition({0, 0.23f, 0});
    cover->AddComponent<engine::MeshRenderer>(engine::MeshFactory::HexPrism(1.0f, 0.1f),
                                              engine::Material::Lit("BuyCover", kDark));
    GameObject* lock = Child(e, "LockIcon", cover);
    lock->transform().SetLocalPosition({0, 0.3f, 0});
    lock->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box(0.45f, 0.35f, 0.3f),
                                             engine::Material::Lit("Padlock", kGold));
    // The cover and the padlock on it start hidden. The grid receives the cover as its
    // notBuyableGameobject below, so showing it is left to the grid.
    cover->SetActive(false);

    auto* grid = visual->AddComponent<Morvane::UnlockableGrid>();
    // The price is stored twice, here for the purchase and in the record on the cell below, so
    // both must be set from the same value.
    grid->price = price;
    grid->needToPayFullAmount = payInFull;
    grid->buyableColor = kGold;
    grid->notBuyableGameobject = cover;
    // Both purchase listeners call the grid itself: the first acts on the cell that this marker
    // blocks, the second on the cells listed in conditionallyUnlockableGrids, which the scene
    // fills in after this function returns.
    grid->OnPurchased.AddPersistentListener(grid, "UnlockParentGrid");
    grid->OnPurchased.AddPersistentListener(grid, "SetConditionallyUnlockableGridsUnlockable", true);
    // The record is attached to the cell and not to the marker or its visual, so it does not
    // depend on the lifetime of either.
    auto* record = c.AddComponent<BuyableCellRecord>();
    record->price = price;
    // The listener captures an engine::Ref and asks it for the record at the moment of purchase.
    // If the record is gone by then, get() gives null and nothing is written.
    engine::Ref<BuyableCellRecord> ref(record);
    grid->OnPurchased.AddListener([ref] {
        if (BuyableCellRecord* r = ref.get()) r->bought = true;
    });
    return grid;
}

// Makes every cell found under the root call one of its own methods when it clears matching
// pieces. Cells created after this call are not wired, so it has to follow the building of the
// boards.
void WireAllCells(GameObject* root, const char* method) {
    for (auto* cell : root->GetComponentsInChildren<Morvane::CheckNeighbours>(true))
        cell->OnRemovedMatchingStackElements.AddPersistentListener(cell, method);
}

void Title(GameObject* hud, const std::string& text) {
    ui::Label(hud->transform(), "Title", text, {0.5f, 1.0f}, {0, -260}, {900, 70}, 46,
              ui::DefaultStyle().text);
}

}  // namespace

// Ties each scene name to its builder. The builders give their root object the same name, which is
// why object paths begin with the scene's name.
void RegisterTemplateVariantScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(kBoughtCellsScene, BuildBoughtCells);
    scenes.RegisterScene(kLockingPiecesScene, BuildLockingPieces);
    scenes.RegisterScene(kMoneyCounterScene, BuildMoneyCounter);
    scenes.RegisterScene(kTemplateLevelsScene, BuildTemplateLevels);
}

void BuildBoughtCells(engine::Engine& e) {
    using SC = Morvane::StackColors::StackColor;
    bool fromFile = false;
    GameObject* root = VariantBoard(e, kBoughtCellsScene, fromFile);
    // Two nearly complete runs next to matching offers: the first clears pay for the cells.
    if (!fromFile)
        ApplyBoardSetup(*root,
                        Setup({{2, Join({Run(2, SC::Green), Run(9, SC::Red)})}, {4, Run(10, SC::Blue)}},
                              {Run(2, SC::Red), Run(1, SC::Blue), Run(2, SC::Yellow)}));

    // Bought in one payment; bought in parts; and one that opens for sale once both are bought.
    auto* full = MakeBuyable(e, root, 12, 5, true);
    auto* parts = MakeBuyable(e, root, 19, 8, false);
    auto* later = MakeBuyable(e, root, 27, 4, true);
    MakeBuyable(e, root, 33, 3, true);
    // The cell priced 4 is entered in the lists of both the cell priced 5 and the one priced 8, so
    // either purchase reaches it. Cell 33, priced 3, is in no list and depends on nothing.
    full->conditionallyUnlockableGrids = {later};
    parts->conditionallyUnlockableGrids = {later};

    // Cell 0 holds 14 pieces, three of them behind locked slots until the key button opens them.
    engine::Transform* centre = CellOf(root, 0);
    auto* checker = centre->gameObject().GetComponent<Morvane::CheckNeighbours>();
    checker->maxCountOfStackChildren = 14;
    // The rings hang from the root and are only placed at the cell. Under the cell they would be
    // mixed with its pieces, which are its children.
    GameObject* keys = Child(e, "KeySlots", root);
    keys->transform().SetPosition(centre->position());
    auto* slots = keys->AddComponent<Morvane::LockedSlotsWithKey>();
    slots->thisCheckNeighboursScript = checker;
    // With a limit of 14 and three locked slots, 11 places are open at first.
    slots->countOfLockedSlots = 3;
    for (int i = 0; i < 3; ++i) {
        // Rings at the heights of pieces 12, 13 and 14 show where the stack may not yet go.
        GameObject* ring = Child(e, "Slot " + std::to_string(i), keys);
        // Piece k, counted from 1, lies k spacings above its cell, the same rule LayPieces
        // follows. So i = 0 gives the height of piece 12 and i = 2 that of piece 14.
        ring->transform().SetPosition(centre->position() +
                                      Vector3::up * kPieceSpacing * static_cast<float>(12 + i));
        ring->AddComponent<engine::MeshRenderer>(engine::MeshFactory::HexOutline(1.0f, 0.14f, 0.05f),
                                                 engine::Material::Lit("KeySlot", kGold));
        // An opening ring grows to 1.25, shrinks to nothing by 0.35 s and is then made inactive.
        AddClip(ring, ScaleClip("Open", 0.35f, {{0, 1}, {0.12f, 1.25f}, {0.35f, 0}}, true));
    }

    CounterHud hud = BuildCounter(e, root);
    Title(hud.hud, "Buy cells with cleared pieces");
    engine::Button* key = ui::IconButton(hud.hud->transform(), "KeyButton", "key", {0.5f, 1.0f}, {400, -130},
                                         130, "Open a slot");
    // The button is bound to the slots component, not to the cell's checker, so locked slots are
    // opened in one place only.
    key->onClick.AddPersistentListener(slots, "UnlockSlot", true);
}

// Lays out three runs and marks one piece in each to lock. The marked pieces are found by looking
// at the cells as they stand, not taken from the setup below, so a board file gets its locking
// pieces in the same way. The pieces must therefore be laid before the loop runs.
void BuildLockingPieces(engine::Engine& e) {
    using SC = Morvane::StackColors::StackColor;
    bool fromFile = false;
    GameObject* root = VariantBoard(e, kLockingPiecesScene, fromFile);
    if (!fromFile)
        // Each offer tops another colour with the run's colour, so it gives its top pieces to the
        // run's cell and the locking piece at the bottom of the run stays where it is.
        ApplyBoardSetup(
            *root,
            Setup({{2, Run(9, SC::Red)}, {4, Run(10, SC::Yellow)}, {9, Run(6, SC::Orange)}},
                  {Join({Run(1, SC::Blue), Run(2, SC::Red)}), Join({Run(1, SC::Green), Run(1, SC::Yellow)}),
                   Join({Run(1, SC::Purple), Run(5, SC::Orange)})}));
    // When a cell clears a run it calls its own LockInStacks, the event that the LockInStack
    // components added below are meant for.
    WireAllCells(root, "LockInStacks");

    // The lowest piece of each top run locks when the run clears, and stays on its cell.
    for (int n : {2, 4, 9}) {
        engine::Transform* cell = CellOf(root, n);
        // A board file may leave one of these cells empty or missing; it then simply gets no
        // locking piece.
        if (!cell || cell->childCount() == 0) continue;
        // The last child is the top piece, because pieces are added from the bottom up.
        const auto* top =
            cell->GetChild(cell->childCount() - 1)->gameObject().GetComponent<Morvane::ColorManager>();
        int lowest = cell->childCount() - 1;
        // Walks down from the top while the colour stays the same and remembers the last match.
        // For blue, red, red, red the top is index 3 and the walk stops at the blue piece, leaving
        // lowest at 1. If the top piece has no ColorManager the walk ends at once and the top
        // piece itself is chosen.
        for (int i = cell->childCount() - 1; i >= 0; --i) {
            const auto* cm = cell->GetChild(i)->gameObject().GetComponent<Morvane::ColorManager>();
            if (!cm || !top || cm->GetColor() != top->GetColor()) break;
            lowest = i;
        }
        GameObject& piece = cell->GetChild(lowest)->gameObject();
        piece.SetName("LockPiece");
        GameObject* rim = Child(e, "Rim", &piece);
        rim->transform().SetLocalPosition({0, -0.005f, 0});
        rim->AddComponent<engine::MeshRenderer>(engine::MeshFactory::HexOutline(0.99f, 0.12f, 0.1f),
                                                engine::Material::Lit("LockRim", kDark));
        GameObject* padlock = Child(e, "Padlock", &piece);
        padlock->transform().SetLocalPosition({0.62f, 0.12f, 0});
        padlock->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box(0.3f, 0.24f, 0.2f),
                                                    engine::Material::Lit("Padlock", kGold));
        padlock->SetActive(false);
        auto* lock = piece.AddComponent<Morvane::LockInStack>();
        // Locking swaps the marks: the dark rim that announces the piece goes away and the
        // padlock, hidden until now, appears.
        lock->enableObjectsOnLocking = {padlock};
        lock->disableObjectsOnLocking = {rim};
    }
    GameObject* hud = BoardCanvas(e, root);
    Title(hud, "Ringed pieces lock in and stay");
}

// Uses the same starting position as the bought cells scene, but gives the counter three
// exchangeable backgrounds and a switch for each response.
void BuildMoneyCounter(engine::Engine& e) {
    bool fromFile = false;
    GameObject* root = VariantBoard(e, kMoneyCounterScene, fromFile);
    using SC = Morvane::StackColors::StackColor;
    if (!fromFile)
        ApplyBoardSetup(*root,
                        Setup({{2, Join({Run(2, SC::Green), Run(9, SC::Red)})}, {4, Run(10, SC::Blue)}},
                              {Run(2, SC::Red), Run(1, SC::Blue), Run(2, SC::Yellow)}));
    CounterHud h = BuildCounter(e, root);
    engine::Transform& hud = h.hud->transform();
    Title(h.hud, "Every cleared piece is collected");

    // Three looks behind the same count: light, dark and gold, each with its own caption.
    auto* chooser = h.hud->AddComponent<Morvane::MoneyChooserUI>();
    const Color looks[3] = {ui::DefaultStyle().panel, kDark, Color(0.93f, 0.52f, 0.12f, 1)};
    const char* names[3] = {"Light", "Dark", "Gold"};
    // The counter's plain bar is made fully transparent, because the looks below have the same
    // place and size and take over its role.
    h.bar->GetComponent<engine::Image>()->color = Color(0, 0, 0, 0);
    for (int k = 0; k < 3; ++k) {
        GameObject* look = ui::Panel(hud, std::string("Look ") + names[k], {0.5f, 1.0f}, {0, -130},
                                     {380, 130}, looks[k], k == 2 ? 20.0f : 65.0f);
        look->GetComponent<engine::Image>()->raycastTarget = false;
        // Moved to the front of the sibling list so that it is painted before the icon and the
        // count, and so lies behind them. Each later look goes in front of the earlier ones in the
        // list, which ends up as Gold, Dark, Light and then the rest.
        look->transform().SetSiblingIndex(0);
        chooser->moneysUI.emplace_back(look);
        engine::Text* caption =
            ui::Label(hud, std::string("Caption ") + names[k], std::string(names[k]) + " look", {0.5f, 1.0f},
                      {0, -330}, {500, 60}, 42, ui::DefaultStyle().text);
        (k == 0   ? chooser->moneys1Toggles
         : k == 1 ? chooser->moneys2Toggles
                  : chooser->moneys3Toggles)
            .emplace_back(&caption->gameObject());
    }
    // The slider has one step for each look, from 1 to 3, and starts at 1, while the loop above
    // counts the looks from 0.
    engine::Slider* slider =
        ui::TrackSlider(hud, "LookSlider", {0.5f, 0.0f}, {0, 250}, {600, 44}, 1, 3, true, 1);
    slider->onValueChanged.AddPersistentListener(chooser, "OverWriteValue_MoneyIndex");
    // Called once by hand after the looks and captions are in their lists, so the first display
    // does not wait for the slider to move.
    chooser->UpdateMoneyUI();

    // Which responses a collection runs: pulse, pop-up and coin burst.
    h.counter->onlyInvokeEventsIfToggleIsOn = true;
    h.counter->animToggle =
        ui::IconToggle(hud, "PulseToggle", "refresh", {0.5f, 0.0f}, {-200, 110}, 100, true);
    h.counter->particleToggle = ui::IconToggle(hud, "PopToggle", "gift", {0.5f, 0.0f}, {0, 110}, 100, true);
    h.counter->moveToggle = ui::IconToggle(hud, "CoinsToggle", "coin", {0.5f, 0.0f}, {200, 110}, 100, true);
}

namespace {

// The levels' host: besides clearing, a quiet board with every cell of the shown level taken
// fails that level.
class TemplateLevelsHost : public Morvane::ShowcaseHost {
  public:
    // Works on the level the manager currently shows and returns without effect if there is no
    // manager, the index is outside the list or the level has no board. One childless cell is
    // enough to keep the level going: with 6 of the 7 cells on the first board taken nothing
    // happens, with all 7 the failed panel is raised.
    void StartCheckForFail() override {
        auto* manager = engine::FindObjectOfType<Morvane::LevelManager>();
        if (!manager) return;
        const int L = manager->tempLevelIndex;
        if (L < 0 || L >= static_cast<int>(manager->levels.size())) return;
        GameObject* level = manager->levels[static_cast<size_t>(L)].get();
        engine::Transform* board = level ? level->transform().Find("Board") : nullptr;
        if (!board) return;
        for (int i = 0; i < board->childCount(); ++i)
            if (board->GetChild(i)->childCount() == 0) return;
        // If this level's failed panel is already up, a repeated check must not raise it again.
        if (L < static_cast<int>(manager->levelFailedPanels.size()))
            if (GameObject* panel = manager->levelFailedPanels[static_cast<size_t>(L)].get();
                panel && panel->activeSelf())
                return;
        manager->ActivateLevelFailedPanel();
    }
};

// A function-local static lives until the program ends, so the pointer handed to Host::Install
// stays valid after the scene is gone.
TemplateLevelsHost& LevelsHost() {
    static TemplateLevelsHost host;
    return host;
}

// A board file's cells on a level's own board (cells past the level's size are left out).
void LayPieces(engine::Engine& e, engine::Transform& board, const BoardSetup& setup) {
    const GameObject* piece = e.templates().Get("Piece");
    const auto palette = GamePalette();
    // Without a "Piece" template there is nothing to copy, and the board stays empty.
    if (!piece) return;
    for (int n = 0; n < BoardSetup::kCells; ++n) {
        engine::Transform* cell = board.Find("Cell " + std::to_string(n));
        if (!cell) continue;
        for (int index : setup.cells[static_cast<size_t>(n)]) {
            // Read before Instantiate adds the new child: the first piece on an empty cell gets k
            // = 1 and lies one spacing above it, the second gets k = 2.
            const float k = static_cast<float>(cell->childCount() + 1);
            GameObject* p = engine::Instantiate(*piece, cell);
            p->transform().SetPosition(cell->position() + Vector3::up * kPieceSpacing * k);
            p->SetLayer(0);
            // The setup stores plain colour indices; the palette turns each into the colour that
            // the piece is to show.
            if (auto* cm = p->GetComponent<Morvane::ColorManager>())
                cm->ChangeColor(palette->ColorOf(static_cast<Morvane::StackColors::StackColor>(index)));
        }
    }
}

// Builds one hidden result panel for a level counted from 0, so level 0 reads "Level 1". The title
// is also the object's name. Cleared and failed panels differ only in text and colour: both have a
// Next button that calls LoadNextLevel with 0.3.
GameObject* LevelPanel(GameObject* canvas, Morvane::LevelManager* manager, int level, bool cleared) {
    const std::string title = "Level " + std::to_string(level + 1) + (cleared ? " cleared!" : " failed");
    GameObject* panel = ui::Panel(canvas->transform(), title, {0.5f, 0.5f}, {0, 150}, {760, 520},
                                  ui::DefaultStyle().panel, 40);
    ui::Label(panel->transform(), "Text", title, {0.5f, 0.5f}, {0, 120}, {700, 120}, 80,
              cleared ? Color(0.15f, 0.6f, 0.3f, 1) : Color(0.8f, 0.25f, 0.2f, 1));
    engine::Button* next =
        ui::IconButton(panel->transform(), "Next", "play", {0.5f, 0.5f}, {0, -90}, 170, "Next level");
    next->onClick.AddPersistentListener(manager, "LoadNextLevel", 0.3f);
    panel->SetActive(false);
    return panel;
}

}  // namespace

void BuildTemplateLevels(engine::Engine& e) {
    bool fromFile = false;
    GameObject* root = VariantBoard(e, kTemplateLevelsScene, fromFile);
    // Installed while the scene is being built, so that the fail check of this scene replaces the
    // host used until then.
    Morvane::Host::Install(&LevelsHost());
    // Every level starts with a run one short of clearing beside the first offer.
    using SC = Morvane::StackColors::StackColor;
    const BoardSetup start = Setup({{3, Join({Run(1, SC::Blue), Run(9, SC::Red)})}, {5, Run(10, SC::Green)}},
                                   {Run(2, SC::Red), Run(1, SC::Green), Run(2, SC::Yellow)});
    if (!fromFile) ApplyBoardSetup(*root, start);
    // The two smaller boards are filled from the same position as the showcase board: the pending
    // file's if there is one, otherwise the prepared start.
    const BoardSetup& levelSetup = fromFile ? *PendingBoard() : start;

    // Three levels on boards of 7, 19 and 37 cells; the showcase board is the last one.
    engine::Transform* big = root->transform().Find("Board");
    const int sizes[3] = {7, 19, kBoardCells};
    auto* manager = root->AddComponent<Morvane::LevelManager>();
    const GameObject* cellTemplate = e.templates().Get("Cell");
    for (int k = 0; k < 3; ++k) {
        GameObject* level = Child(e, "Level " + std::to_string(k), root);
        level->transform().SetSiblingIndex(k);
        // The last level takes over the showcase board with its cells and pieces, while the first
        // two get boards of their own.
        if (k == 2) {
            big->SetParent(&level->transform(), true);
        } else {
            GameObject* board = Child(e, "Board", level);
            // Cells are numbered and placed by the same CellPosition as on the large board, so a
            // small board is its first 7 or 19 cells. The names must be set before LayPieces,
            // which finds cells by them.
            for (int n = 0; n < sizes[k]; ++n) {
                GameObject* cell = engine::Instantiate(*cellTemplate, &board->transform());
                cell->SetName("Cell " + std::to_string(n));
                cell->transform().SetLocalPosition(CellPosition(n));
            }
            LayPieces(e, board->transform(), levelSetup);
        }
        // The order of this list counts: the same index picks the level here and its panels in the
        // two panel lists below.
        manager->levels.emplace_back(level);
    }
    // Only the shown level may take part before the switcher's start.
    for (int k = 0; k < 2; ++k) manager->levels[static_cast<size_t>(k)]->SetActive(false);
    manager->levels[2]->SetActive(false);
    manager->levels[0]->SetActive(true);

    auto* goal = root->AddComponent<Morvane::CollectedStacksCounter>();
    // One goal for each level in list order, matching the title: 1 stack, then 2, then 3.
    goal->needToCollect = {1, 2, 3};
    goal->levelManager = manager;
    goal->OnCollectedAll.AddPersistentListener(manager, "ActivateLevelClearedPanel");
    // Runs after all three boards exist, so that clears on any of them count towards the goal.
    WireAllCells(root, "IncreaseCollectedCount");

    GameObject* canvas = BoardCanvas(e, root, "LevelUI");
    // Above the default order of 1, so the result panels are painted over UI that keeps that
    // order.
    canvas->GetComponent<engine::Canvas>()->sortingOrder = 5;
    Title(canvas, "Clear 1, 2 and 3 stacks");
    for (int k = 0; k < 3; ++k) {
        manager->levelClearedPanels.emplace_back(LevelPanel(canvas, manager, k, true));
        manager->levelFailedPanels.emplace_back(LevelPanel(canvas, manager, k, false));
    }
}

}  // namespace content
