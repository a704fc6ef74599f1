/*
 * Builds the JSON picture of the showcase board that the sim dump prints. DumpBoard finds the
 * root, orders its cells by number, then adds offers, the check queue, key slots, counters and
 * level state, and the file-local helpers each turn one object into a fragment of that JSON.
 * Absent things follow two rules: a null value where readers expect the key, or no key at all
 * where the board does not play that way. Nothing is kept between calls, so each dump searches the
 * scene again.
 */
#include "content/BoardDump.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/BuyableCellRecord.h"
#include "content/Palette.h"
#include "content/StackBadges.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sim/SimRegistry.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/CollectedPiecesCounter.h"
#include "morvane/CollectedStacksCounter.h"
#include "morvane/ColorManager.h"
#include "morvane/DealStackButton.h"
#include "morvane/Draggable.h"
#include "morvane/GridChildrenAreSelectable.h"
#include "morvane/Host.h"
#include "morvane/LevelManager.h"
#include "morvane/LockInStack.h"
#include "morvane/LockedSlotsWithKey.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/RenderAccess.h"
#include "morvane/SelectableAfterPlaced.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/StackColors.h"
#include "morvane/StackContainerRandomSpawn.h"
#include "morvane/StackContainerRandomSpawnSlices.h"
#include "morvane/UnlockableGrid.h"

namespace content {

namespace {

using nlohmann::json;

// The trailing space belongs to the prefix, so "Cell12" is not a numbered cell.
constexpr const char* kCellPrefix = "Cell ";

// Palette name of a piece's colour (exact equality), else its hex form.
std::string PieceName(const engine::GameObject& piece, const Morvane::StackColors& palette) {
    const engine::Color c = Morvane::MaterialColor(piece.GetComponent<engine::MeshRenderer>());
    // Both bounds matter: the palette may be shorter than the list of names, and a colour past
    // kNamedColors has no name to return. If two entries are equal, the lower index wins.
    for (int i = 0; i < static_cast<int>(palette.colors.size()) && i < Morvane::StackColors::kNamedColors;
         ++i)
        if (palette.colors[static_cast<size_t>(i)] == c)
            return Morvane::StackColors::Name(static_cast<Morvane::StackColors::StackColor>(i));
    return c.ToHex();
}

// Takes each direct child in sibling order without testing what it is, so an array index is also a
// child index. AddVariantState counts children the same way, which lets its "locking" indexes
// point into this array.
json Pieces(const engine::Transform& holder, const Morvane::StackColors& palette) {
    json out = json::array();
    for (int i = 0; i < holder.childCount(); ++i)
        out.push_back(PieceName(holder.GetChild(i)->gameObject(), palette));
    return out;
}

// "Cell 12" -> 12; -1 for anything else.
int CellNumber(const engine::GameObject& cell) {
    const std::string& name = cell.name();
    const std::string prefix = kCellPrefix;
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test. The size check turns away a bare "Cell " with no digits.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return -1;
    int n = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
        // Checked after each digit, so n never passes 10000009 and cannot overflow however long
        // the name is. "Cell 1000000" is accepted, "Cell 1000001" gives -1.
        if (n > 1000000) return -1;
    }
    return n;
}

// What the player sees of an object: the box round its renderers and its active descendants
// projected through the main camera, [x, y, width, height] in screen pixels, origin top-left;
// null without a main camera, without renderers, or when a corner lies behind the camera.
json ScreenRectOf(const engine::GameObject& o) {
    const engine::Camera* cam = engine::Camera::main();
    // An object that is inactive, itself or through a parent, also gives null.
    if (!cam || !o.activeInHierarchy()) return nullptr;
    const std::vector<engine::Renderer*> renderers = o.GetComponentsInChildren<engine::Renderer>();
    if (renderers.empty()) return nullptr;
    // Starting from a real renderer's box keeps the result free of points the object does not
    // cover. The loop adds the first box again, which changes nothing.
    engine::Bounds b = renderers.front()->bounds();
    for (const engine::Renderer* r : renderers) b.Encapsulate(r->bounds());
    const engine::Vector3 lo = b.min(), hi = b.max();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int k = 0; k < 8; ++k) {
        // The three low bits of k choose the corner: k = 5 (binary 101) takes hi.x, lo.y and hi.z.
        const engine::Vector3 corner{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
        const engine::Vector3 s = cam->WorldToScreenPoint(corner);
        // Written as a negated test so that a NaN depth is refused too. One such corner discards
        // the whole rectangle, since its projection would not bound what is seen.
        if (!(s.z > 0)) return nullptr;
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    const float h = static_cast<float>(engine::Camera::screenHeight());
    // Screen y grows upwards while the dump counts from the top, so the largest y becomes the top
    // edge. With h = 1000, y0 = 200 and y1 = 300 the top is 700 and the height 100.
    return json::array({x0, h - y1, x1 - x0, y1 - y0});
}

// Palette name of a colour, else its hex form.
std::string ColorName(const engine::Color& c, const Morvane::StackColors& palette) {
    for (int i = 0; i < static_cast<int>(palette.colors.size()) && i < Morvane::StackColors::kNamedColors;
         ++i)
        if (palette.colors[static_cast<size_t>(i)] == c)
            return Morvane::StackColors::Name(static_cast<Morvane::StackColors::StackColor>(i));
    return c.ToHex();
}

// A pie cell: its slots in sibling order (the slice's colour, null for a dark slot) and the lit
// slices counted by colour.
json Pie(const engine::Transform& t, const Morvane::StackColors& palette) {
    json slots = json::array();
    json byColor = json::object();
    // The slots sit two levels down, under the first child of the first child. When either level
    // is missing the result is an empty "slots" and an empty "slices", not null.
    if (t.childCount() > 0 && t.GetChild(0)->childCount() > 0) {
        const engine::Transform& holder = *t.GetChild(0)->GetChild(0);
        for (const engine::Transform* slot : holder.children()) {
            // An inactive slot is dark whatever it holds. It still pushes a null, so positions in
            // "slots" keep matching the sibling order.
            const auto* cm = slot->gameObject().activeInHierarchy()
                                 ? slot->gameObject().GetComponentInChildren<Morvane::ColorManager>()
                                 : nullptr;
            if (!cm) {
                slots.push_back(nullptr);
                continue;
            }
            const std::string name = ColorName(cm->GetColor(), palette);
            slots.push_back(name);
            // A colour not yet seen counts from 0. Slots of colour A, dark, A give "slots" [A,
            // null, A] and "slices" {A: 2}.
            byColor[name] = byColor.value(name, 0) + 1;
        }
    }
    return {{"slots", std::move(slots)}, {"slices", std::move(byColor)}};
}

// The root's board: its "Board" child, or, on a board with template levels, the shown level's.
const engine::Transform* FindBoard(const Morvane::ShowcaseParent& root) {
    if (const engine::Transform* board = root.transform().Find("Board")) return board;
    // Only the child's own active flag is asked, so the shown level is found even when something
    // above it is inactive. The first active child that has a "Board" wins.
    for (const engine::Transform* child : root.transform().children())
        if (child->gameObject().activeSelf())
            if (const engine::Transform* board = child->Find("Board")) return board;
    return nullptr;
}

// Returns the first showcase that has a board by FindBoard's test and passes over the others. Null
// here makes the whole section null.
Morvane::ShowcaseParent* FindShowcase(engine::Engine& e) {
    for (Morvane::ShowcaseParent* sp : e.FindObjectsOfType<Morvane::ShowcaseParent>(true))
        if (FindBoard(*sp)) return sp;
    return nullptr;
}

// What the template's variants add to a cell: its price, capacity, locked slots, locking pieces.
void AddVariantState(json& entry, const engine::GameObject& cell) {
    // The price comes from the UnlockableGrid while the cell has one. Without it the record
    // answers, with price 0 instead of the price it stores.
    if (const auto* grid = cell.GetComponentInChildren<Morvane::UnlockableGrid>(true)) {
        entry["price"] = grid->tempPrice;
        entry["bought"] = grid->IsBought();
    } else if (const auto* record = cell.GetComponent<BuyableCellRecord>()) {
        entry["price"] = 0;
        entry["bought"] = record->bought;
    }
    if (const auto* checker = cell.GetComponent<Morvane::CheckNeighbours>())
        entry["capacity"] = checker->maxCountOfStackChildren;
    // Both lists hold child indexes, and "lockedIn" is a subset of "locking". With LockInStack on
    // children 2 and 4 and only 4 still locked, they are [2, 4] and [4].
    json locking = json::array(), lockedIn = json::array();
    const engine::Transform& t = cell.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (const auto* lock = t.GetChild(i)->gameObject().GetComponent<Morvane::LockInStack>()) {
            locking.push_back(i);
            if (lock->IsLocked()) lockedIn.push_back(i);
        }
    // Without any locking piece both keys are left out, whereas an empty "lockedIn" beside
    // "locking" means that all of them have been released.
    if (!locking.empty()) {
        entry["locking"] = std::move(locking);
        entry["lockedIn"] = std::move(lockedIn);
    }
}

}  // namespace

json DumpBoard(engine::Engine& e) {
    Morvane::ShowcaseParent* root = FindShowcase(e);
    if (!root) return nullptr;
    const auto palette = GamePalette();
    // Cannot be null: FindShowcase picked this root by the same search.
    const engine::Transform* board = FindBoard(*root);

    // Cells in number order, whatever their order under the board.
    std::vector<std::pair<int, engine::GameObject*>> numbered;
    for (int i = 0; i < board->childCount(); ++i) {
        engine::GameObject& cell = board->GetChild(i)->gameObject();
        if (const int n = CellNumber(cell); n >= 0) numbered.emplace_back(n, &cell);
    }
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    json cells = json::array();
    // Summed over the pie cells below, but written out only if the board's first checker works
    // with slices.
    int clearedSlices = 0;
    for (const auto& [n, cell] : numbered) {
        const auto* occupied = cell->GetComponent<Morvane::OccupiedGrid>();
        const auto* check = cell->GetComponent<Morvane::CheckNeighbours>();
        const bool pie = check && check->isCheckingForSlices;
        // "pieces" is empty for a blocked cell and for a pie cell as well as for a bare one.
        // "blocked" and the later "pie" key tell these apart.
        json entry = {
            {"cell", n},
            {"id", cell->id()},
            {"active", cell->activeInHierarchy()},
            {"pieces", (occupied && occupied->IsOccupied()) || pie ? json::array()
                                                                   : Pieces(cell->transform(), *palette)},
            {"blocked", occupied && occupied->IsOccupied()},
            {"screenRect", ScreenRectOf(*cell)}};
        if (const int badge = StackBadges::BadgeCount(cell->transform())) entry["badge"] = badge;
        if (pie) {
            entry["pie"] = Pie(cell->transform(), *palette);
            entry["pie"]["cleared"] = check->ClearedSlices();
            clearedSlices += check->ClearedSlices();
        }
        if (const auto* grid = cell->GetComponent<Morvane::GridChildrenAreSelectable>())
            entry["selected"] = grid->IsLevitating();
        AddVariantState(entry, *cell);
        cells.push_back(std::move(entry));
    }

    json offers = json::array();
    if (const engine::Transform* slots = root->transform().Find("Offers")) {
        // Slots are looked up by name and the loop ends at the first missing number, so they must
        // be numbered from 0 without gaps.
        for (int k = 0;; ++k) {
            const engine::Transform* slot = slots->Find("Slot " + std::to_string(k));
            if (!slot) break;
            // Stays null for an empty slot, which is still pushed so that the index in "offers"
            // equals the slot number.
            json entry = nullptr;
            for (int i = 0; i < slot->childCount(); ++i) {
                // The first child that qualifies is the offer. One awaiting destruction is still a
                // child, so it has to be skipped or a stack already gone would be reported.
                const engine::GameObject& c = slot->GetChild(i)->gameObject();
                // Dragged offers, or the stacks a dealing button deals.
                if (c.destroyPending() || (!c.GetComponent<Morvane::Draggable>() &&
                                           !c.GetComponent<Morvane::StackContainerRandomSpawn>()))
                    continue;
                const bool pie =
                    c.GetComponentInChildren<Morvane::StackContainerRandomSpawnSlices>(true) != nullptr;
                entry = {{"id", c.id()},
                         {"pieces", pie ? json::array() : Pieces(c.transform(), *palette)},
                         {"screenRect", ScreenRectOf(c)}};
                if (const int badge = StackBadges::BadgeCount(c.transform())) entry["badge"] = badge;
                if (pie) entry["pie"] = Pie(c.transform(), *palette);
                break;
            }
            offers.push_back(entry);
        }
    }

    json queue = {{"pending", 0}, {"checking", nullptr}};
    if (auto* q = root->gameObject().GetComponentInChildren<Morvane::CheckNeighboursQueue>(true)) {
        queue["pending"] = q->GetQueue().size();
        // "checking" stays null both when no check is running and when the checker's object has no
        // cell number.
        if (const Morvane::CheckNeighbours* c = q->currentlyChecking.get())
            if (const int n = CellNumber(c->gameObject()); n >= 0) queue["checking"] = n;
    }

    // Key-locked slots, by the cell they lock.
    json keySlots = json::array();
    for (const auto* slots : root->gameObject().GetComponentsInChildren<Morvane::LockedSlotsWithKey>(true)) {
        const Morvane::CheckNeighbours* checker = slots->thisCheckNeighboursScript.get();
        // Without a checker "cell" is null, while a checker on an object that is not a numbered
        // cell gives -1.
        keySlots.push_back({{"cell", checker ? json(CellNumber(checker->gameObject())) : json(nullptr)},
                            {"locked", slots->countOfLockedSlots},
                            {"capacity", checker ? json(checker->maxCountOfStackChildren) : json(nullptr)}});
    }
    json collected = nullptr;
    if (const auto* counter =
            root->gameObject().GetComponentInChildren<Morvane::CollectedPiecesCounter>(true))
        collected = {{"count", counter->GetCurrentMoneyCount()}, {"key", counter->PreferenceKey()}};
    json templateLevel = nullptr;
    if (const auto* manager = root->gameObject().GetComponentInChildren<Morvane::LevelManager>(true)) {
        // This index may fall outside the per-level lists, so each use below tests it first. Out
        // of range, "goal" and "collected" are left out and both panel flags are false.
        const int L = manager->tempLevelIndex;
        templateLevel = {
            {"index", L}, {"levels", manager->levels.size()}, {"atStart", manager->levelIndexAtStart}};
        if (const auto* goal =
                root->gameObject().GetComponentInChildren<Morvane::CollectedStacksCounter>(true);
            goal && L >= 0 && L < static_cast<int>(goal->needToCollect.size())) {
            templateLevel["goal"] = goal->needToCollect[static_cast<size_t>(L)];
            // The collected counts may be a shorter list than the goals; a level without an entry
            // counts as 0.
            templateLevel["collected"] = L < static_cast<int>(goal->tempCollectedCount.size())
                                             ? goal->tempCollectedCount[static_cast<size_t>(L)]
                                             : 0;
        }
        // False for an index outside the list, an empty reference or a hidden panel alike.
        auto shown = [&](const std::vector<engine::Ref<engine::GameObject>>& panels) {
            const engine::GameObject* p = L >= 0 && L < static_cast<int>(panels.size())
                                              ? panels[static_cast<size_t>(L)].get()
                                              : nullptr;
            return p && p->activeSelf();
        };
        templateLevel["cleared"] = shown(manager->levelClearedPanels);
        templateLevel["failed"] = shown(manager->levelFailedPanels);
    }

    // The moved locals are spent after this. Code below may add keys to `out` but must not read
    // `cells`, `offers` or the others again.
    json out = {{"root", root->gameObject().name()},
                {"keySlots", std::move(keySlots)},
                {"collected", std::move(collected)},
                {"templateLevel", std::move(templateLevel)},
                {"cells", std::move(cells)},
                {"offers", std::move(offers)},
                {"queue", std::move(queue)},
                {"flying", root->CountJumpingStacks()},
                {"cleared", Morvane::Host::Get().ClearedPieces()}};
    // The variant boards' own state, present only where the board plays that way.
    if (const auto* first = root->gameObject().GetComponentInChildren<Morvane::CheckNeighbours>(true);
        first && first->isCheckingForSlices)
        out["clearedSlices"] = clearedSlices;
    // "lifted" appears, even if empty, on any board with a GridChildrenAreSelectable. It lists
    // object ids, not cell numbers.
    const auto selectables = root->gameObject().GetComponentsInChildren<Morvane::SelectableAfterPlaced>();
    if (root->gameObject().GetComponentInChildren<Morvane::GridChildrenAreSelectable>(true)) {
        json lifted = json::array();
        for (const auto* s : selectables)
            if (s->isLevitating) lifted.push_back(s->gameObject().id());
        out["lifted"] = std::move(lifted);
    }
    if (const auto* deal = root->gameObject().GetComponentInChildren<Morvane::DealStackButton>(true))
        out["deal"] = {{"dealing", deal->IsDealingCards()}};
    return out;
}

// The lambda captures nothing, so no pointer into a scene survives a rebuild.
void RegisterBoardDump() {
    engine::RegisterDumpSection("board", [](engine::Engine& e) { return DumpBoard(e); });
}

}  // namespace content
