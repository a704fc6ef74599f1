#include "content/BoardDump.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/BuyableCellRecord.h"
#include "content/Palette.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sim/SimRegistry.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/CollectedPiecesCounter.h"
#include "morvane/CollectedStacksCounter.h"
#include "morvane/Draggable.h"
#include "morvane/Host.h"
#include "morvane/LevelManager.h"
#include "morvane/LockInStack.h"
#include "morvane/LockedSlotsWithKey.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/RenderAccess.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/StackColors.h"
#include "morvane/UnlockableGrid.h"

namespace content {

namespace {

using nlohmann::json;

constexpr const char* kCellPrefix = "Cell ";

// Palette name of a piece's colour (exact equality), else its hex form.
std::string PieceName(const engine::GameObject& piece, const Morvane::StackColors& palette) {
    const engine::Color c = Morvane::MaterialColor(piece.GetComponent<engine::MeshRenderer>());
    for (int i = 0; i < static_cast<int>(palette.colors.size()) && i < Morvane::StackColors::kNamedColors;
         ++i)
        if (palette.colors[static_cast<size_t>(i)] == c)
            return Morvane::StackColors::Name(static_cast<Morvane::StackColors::StackColor>(i));
    return c.ToHex();
}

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
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return -1;
    int n = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
        if (n > 1000000) return -1;
    }
    return n;
}

// The root's board: its "Board" child, or, on a board with template levels, the shown level's.
const engine::Transform* FindBoard(const Morvane::ShowcaseParent& root) {
    if (const engine::Transform* board = root.transform().Find("Board")) return board;
    for (const engine::Transform* child : root.transform().children())
        if (child->gameObject().activeSelf())
            if (const engine::Transform* board = child->Find("Board")) return board;
    return nullptr;
}

Morvane::ShowcaseParent* FindShowcase(engine::Engine& e) {
    for (Morvane::ShowcaseParent* sp : e.FindObjectsOfType<Morvane::ShowcaseParent>(true))
        if (FindBoard(*sp)) return sp;
    return nullptr;
}

// What the template's variants add to a cell: its price, capacity, locked slots, locking pieces.
void AddVariantState(json& entry, const engine::GameObject& cell) {
    if (const auto* grid = cell.GetComponentInChildren<Morvane::UnlockableGrid>(true)) {
        entry["price"] = grid->tempPrice;
        entry["bought"] = grid->IsBought();
    } else if (const auto* record = cell.GetComponent<BuyableCellRecord>()) {
        entry["price"] = 0;
        entry["bought"] = record->bought;
    }
    if (const auto* checker = cell.GetComponent<Morvane::CheckNeighbours>())
        entry["capacity"] = checker->maxCountOfStackChildren;
    json locking = json::array(), lockedIn = json::array();
    const engine::Transform& t = cell.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (const auto* lock = t.GetChild(i)->gameObject().GetComponent<Morvane::LockInStack>()) {
            locking.push_back(i);
            if (lock->IsLocked()) lockedIn.push_back(i);
        }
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
    for (const auto& [n, cell] : numbered) {
        const auto* occupied = cell->GetComponent<Morvane::OccupiedGrid>();
        cells.push_back({{"cell", n},
                         {"id", cell->id()},
                         {"active", cell->activeInHierarchy()},
                         {"pieces", occupied && occupied->IsOccupied() ? json::array()
                                                                       : Pieces(cell->transform(), *palette)},
                         {"blocked", occupied && occupied->IsOccupied()}});
        AddVariantState(cells.back(), *cell);
    }

    json offers = json::array();
    if (const engine::Transform* slots = root->transform().Find("Offers")) {
        for (int k = 0;; ++k) {
            const engine::Transform* slot = slots->Find("Slot " + std::to_string(k));
            if (!slot) break;
            json entry = nullptr;
            for (int i = 0; i < slot->childCount(); ++i) {
                const engine::GameObject& c = slot->GetChild(i)->gameObject();
                if (c.destroyPending() || !c.GetComponent<Morvane::Draggable>()) continue;
                entry = {{"id", c.id()}, {"pieces", Pieces(c.transform(), *palette)}};
                break;
            }
            offers.push_back(entry);
        }
    }

    json queue = {{"pending", 0}, {"checking", nullptr}};
    if (auto* q = root->gameObject().GetComponentInChildren<Morvane::CheckNeighboursQueue>(true)) {
        queue["pending"] = q->GetQueue().size();
        if (const Morvane::CheckNeighbours* c = q->currentlyChecking.get())
            if (const int n = CellNumber(c->gameObject()); n >= 0) queue["checking"] = n;
    }

    // Key-locked slots, by the cell they lock.
    json keySlots = json::array();
    for (const auto* slots : root->gameObject().GetComponentsInChildren<Morvane::LockedSlotsWithKey>(true)) {
        const Morvane::CheckNeighbours* checker = slots->thisCheckNeighboursScript.get();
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
        const int L = manager->tempLevelIndex;
        templateLevel = {
            {"index", L}, {"levels", manager->levels.size()}, {"atStart", manager->levelIndexAtStart}};
        if (const auto* goal =
                root->gameObject().GetComponentInChildren<Morvane::CollectedStacksCounter>(true);
            goal && L >= 0 && L < static_cast<int>(goal->needToCollect.size())) {
            templateLevel["goal"] = goal->needToCollect[static_cast<size_t>(L)];
            templateLevel["collected"] = L < static_cast<int>(goal->tempCollectedCount.size())
                                             ? goal->tempCollectedCount[static_cast<size_t>(L)]
                                             : 0;
        }
        auto shown = [&](const std::vector<engine::Ref<engine::GameObject>>& panels) {
            const engine::GameObject* p = L >= 0 && L < static_cast<int>(panels.size())
                                              ? panels[static_cast<size_t>(L)].get()
                                              : nullptr;
            return p && p->activeSelf();
        };
        templateLevel["cleared"] = shown(manager->levelClearedPanels);
        templateLevel["failed"] = shown(manager->levelFailedPanels);
    }

    return {{"root", root->gameObject().name()},
            {"keySlots", std::move(keySlots)},
            {"collected", std::move(collected)},
            {"templateLevel", std::move(templateLevel)},
            {"cells", std::move(cells)},
            {"offers", std::move(offers)},
            {"queue", std::move(queue)},
            {"flying", root->CountJumpingStacks()},
            {"cleared", Morvane::Host::Get().ClearedPieces()}};
}

void RegisterBoardDump() {
    engine::RegisterDumpSection("board", [](engine::Engine& e) { return DumpBoard(e); });
}

}  // namespace content
