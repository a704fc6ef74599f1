/*
 * Turns the running game into JSON for the sim dump, and lets a sim script change that game. Both
 * directions start from the GamePlayHandler and GameManager singletons, looked up afresh for each
 * dump or action, so no pointer to them is kept between calls. On the way out, DumpGame numbers
 * cells by their index in TheGrid and writes null for a level, record or cell that is absent. On
 * the way in, the "game" action throws a runtime_error with a message for members and fields it
 * refuses, and otherwise acts through the game's own methods and record.
 */
#include "content/GameDump.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Printable.h"
#include "engine/sim/SimRegistry.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GamePlayHandler.h"
#include "game/PowerUpShop.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
#include "game/grid_related/locked_grid/LockedGridHandler.h"
#include "game/static_data/LevelData.h"

namespace content {

namespace {

using nlohmann::json;

// Playing leaves the switch for the shared return at the end, so a value outside the enum would
// read as "playing" too.
const char* StateName(GamePlayHandler::LevelState s) {
    switch (s) {
        case GamePlayHandler::LevelState::Won:
            return "won";
        case GamePlayHandler::LevelState::Failed:
            return "failed";
        case GamePlayHandler::LevelState::Playing:
            break;
    }
    return "playing";
}

// Cell number of a cell object (its index in TheGrid), or -1.
int NumberOf(const GamePlayHandler& gp, const engine::GameObject* cell) {
    // A null cell is turned away before the search, because an emptied entry of TheGrid also
    // yields null and would match it.
    if (!cell) return -1;
    for (size_t i = 0; i < gp.TheGrid.size(); ++i)
        if (gp.TheGrid[i].get() == cell) return static_cast<int>(i);
    return -1;
}

json CellOrNull(const GamePlayHandler& gp, const engine::GameObject* cell) {
    const int n = NumberOf(gp, cell);
    return n >= 0 ? json(n) : json(nullptr);
}

}  // namespace

json DumpGame(engine::Engine&) {
    const GamePlayHandler* gp = GamePlayHandler::instance.get();
    if (!gp) return nullptr;
    const LevelData* L = gp->PlayedLevel();
    const GameData* data = gp->GData;

    // Made an object at once, so that it prints as an empty object rather than null when there is
    // no GameData.
    json powerUps = json::object();
    if (data)
        for (int i = 0; i < PowerUpShop::kCount; ++i) {
            const auto p = static_cast<PowerUp>(i);
            powerUps[PowerUpShop::Name(p)] = PowerUpShop::StockOf(*data, p);
        }
    json selected = nullptr;
    // The four tests run in order and a later one overwrites an earlier one, so with two flags set
    // the lower line is the one reported.
    if (gp->StackHammerPowerUp) selected = "StackHammerPowerUp";
    if (gp->RefreshComingStacksPowerUp) selected = "RefreshComingStacksPowerUp";
    if (gp->SwapStacksPowerUp) selected = "SwapStacksPowerUp";
    if (gp->GridHammerStacksPowerUp) selected = "GridHammerStacksPowerUp";

    // Thresholds by the score-lock icon's place in the level's list.
    std::vector<json> threshold(gp->TheGrid.size(), nullptr);
    // The place in the list picks the threshold text: index 0 asks for ThresholdText(1), index 1
    // for ThresholdText(2). Icons that are gone are skipped rather than closed up, so the icons
    // behind them keep their numbers.
    for (size_t i = 0; i < gp->TotalLockedGrids.size(); ++i) {
        const engine::GameObject* icon = gp->TotalLockedGrids[i].get();
        if (!icon || icon->destroyPending()) continue;
        const auto* h = icon->GetComponent<LockedGridHandler>();
        const int n = h ? NumberOf(*gp, h->ToBeEffectedGrid.get()) : -1;
        const char* text = LockedGridHandler::ThresholdText(static_cast<int>(i) + 1);
        // std::stoi throws on empty text, so that is tested first; the cell's threshold then stays
        // null.
        if (n >= 0 && *text) threshold[static_cast<size_t>(n)] = std::stoi(text);
    }
    json cells = json::array();
    for (size_t n = 0; n < gp->TheGrid.size(); ++n) {
        const engine::GameObject* cell = gp->TheGrid[n].get();
        // A missing cell and a cell without a DisabledGridHandler both come out as lock type None.
        const auto* lock = cell ? cell->GetComponent<DisabledGridHandler>() : nullptr;
        const auto type = lock ? lock->MyLockType : DisabledGridHandler::LockedGridType::None;
        json entry = {{"cell", n}, {"lock", LockedGridTypeName(type)}};
        if (type == DisabledGridHandler::LockedGridType::Locked) entry["threshold"] = threshold[n];
        cells.push_back(std::move(entry));
    }
    json playable = json::array();
    // Entries that are gone or not in TheGrid give -1 and are dropped, so the dumped list can be
    // shorter than TheGridThatIsForPlaying.
    for (const auto& ref : gp->TheGridThatIsForPlaying)
        if (const int n = NumberOf(*gp, ref.get()); n >= 0) playable.push_back(n);

    const GameManager* gm = GameManager::instance.get();
    // The nested braces become a JSON object because each inner pair starts with a string. Both
    // branches of the conditional values are wrapped in json, since ?: needs one common type for a
    // number and null.
    return {{"level", gp->playedLevel() >= 0 ? json(gp->playedLevel()) : json(nullptr)},
            {"playerLevel", data ? json(data->PlayerLevel) : json(nullptr)},
            {"shape", L ? json(L->WhichGrid) : json(nullptr)},
            {"score", gp->TotalPiecesDestroyed},
            {"target", L ? json(L->ScoreToWin) : json(nullptr)},
            {"state", StateName(gp->state())},
            {"lives", gp->TotalLives},
            {"coins", data ? json(data->TotalCoins) : json(nullptr)},
            {"powerUps", std::move(powerUps)},
            {"selected", std::move(selected)},
            {"swapFirst", CellOrNull(*gp, gp->FirstGridToSwap.get())},
            {"timeCheck", gp->TimeCheck},
            {"timeCheckRun", gp->TimeCheckRun},
            {"busy", gp->IsBoardBusy()},
            {"playable", std::move(playable)},
            {"vibrations", gm ? gm->vibrations() : 0},
            {"rewardPending", gm && static_cast<bool>(gm->RewardedFunc)},
            {"cells", std::move(cells)}};
}

void RegisterGameSimAction() {
    engine::RegisterSimAction("game", [](engine::Engine&, const json& v) {
        if (!v.is_object())
            throw std::runtime_error("expected an object with \"set\", \"call\" or \"adReward\"");
        GameManager* gm = GameManager::instance.get();
        // json keeps object keys sorted, so "adReward" runs before "call" and "call" before "set",
        // whatever order the script wrote them in.
        for (const auto& [key, value] : v.items()) {
            if (key == "set") {
                if (!gm || !value.is_object())
                    throw std::runtime_error("set: needs a game manager and an object");
                GameData& d = *gm->GData;
                // Every field is checked before any is set: a refused action changes nothing. A
                // value is refused unless the record holds it as given and the next start loads
                // it unchanged (GameData::FromJson's ranges).
                std::vector<std::function<void()>> apply;
                for (const auto& [field, n] : value.items()) {
                    const std::string at = "set." + engine::Printable(field) + ": ";
                    if (field == "TotalCoins") {
                        // Anything that is not a number becomes NAN, which the isfinite test below
                        // refuses together with infinities. The upper bound keeps the cast to
                        // float in range.
                        const double c = n.is_number() ? n.get<double>() : NAN;
                        if (!std::isfinite(c) || c < 0 || c > static_cast<double>(FLT_MAX))
                            throw std::runtime_error(at + "needs a number of coins from 0 to 3.4e38");
                        apply.push_back([&d, c] { d.SetTotalCoins(static_cast<float>(c)); });
                        continue;
                    }
                    int* stock = nullptr;
                    // Finds the field by the same names DumpGame writes under "powerUps", so a
                    // dumped name can be used in a script as it stands.
                    for (int i = 0; i < PowerUpShop::kCount; ++i)
                        if (field == PowerUpShop::Name(static_cast<PowerUp>(i)))
                            stock = &PowerUpShop::Stock(d, static_cast<PowerUp>(i));
                    if (!stock)
                        throw std::runtime_error("set: unknown field \"" + engine::Printable(field) + "\"");
                    // The unsigned case comes first because is_number_integer is true for unsigned
                    // values as well, and 18446744073709551615 read as int64 would turn into -1. A
                    // value written as 2.0 is a float and is refused.
                    const bool whole = n.is_number_unsigned() ? n.get<std::uint64_t>() <= INT32_MAX
                                       : n.is_number_integer()
                                           ? n.get<std::int64_t>() >= 0 && n.get<std::int64_t>() <= INT32_MAX
                                           : false;
                    if (!whole) throw std::runtime_error(at + "needs a whole number from 0 to 2147483647");
                    const int v = static_cast<int>(n.get<std::int64_t>());
                    apply.push_back([stock, v] { *stock = v; });
                }
                for (auto& f : apply) f();
            } else if (key == "call") {
                GamePlayHandler* gp = GamePlayHandler::instance.get();
                if (!gp || !value.is_string())
                    throw std::runtime_error("call: needs a level and a method name");
                const std::string name = value.get<std::string>();
                if (!gp->HasMethod(name))
                    throw std::runtime_error("call: no method \"" + engine::Printable(name) + "\"");
                gp->CallMethod(name);
            } else if (key == "adReward") {
                // What the ad network does when a rewarded advertisement was watched to the end.
                if (gm && value == true) gm->OnWatchVideoSuccess();
            } else {
                throw std::runtime_error("unknown member \"" + key + "\"");
            }
        }
    });
}

void RegisterGameDump() {
    engine::RegisterDumpSection("game", [](engine::Engine& e) { return DumpGame(e); });
}

}  // namespace content
