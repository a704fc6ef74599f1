/*
 * Gives the browser page one callback that answers questions by name with text. Nothing is cached
 * here: each question builds the daily row or reads the replays folder again, so the answer holds
 * for the moment of asking. Outside the browser the install function has an empty body.
 */
#include "app/PageQueries.h"

#ifdef __EMSCRIPTEN__
#include <nlohmann/json.hpp>
#include <string>

#include "content/DailyChallenge.h"
#include "content/ReplayCapture.h"
#include "content/ReplayList.h"
#include "platform/web/WebDevice.h"
#endif

namespace app {

#ifdef __EMSCRIPTEN__
namespace {

// What the replays list would show now.
std::string Shelf() {
    const content::ReplayShelf shelf = content::ReadReplayShelf(content::ReplaysFolder());
    nlohmann::json entries = nlohmann::json::array();
    for (const content::ReplayEntry& e : shelf.entries)
        entries.push_back({{"path", e.path},
                           {"when", e.when},
                           {"sameBuild", e.sameBuild},
                           {"daily", e.daily},
                           {"level", e.playerLevel},
                           {"won", e.won},
                           {"score", e.score},
                           {"moves", e.moves}});
    return nlohmann::json{{"entries", entries}, {"unreadable", shelf.unreadable}}.dump();
}

}  // namespace
#endif

void InstallPageQueries() {
#ifdef __EMSCRIPTEN__
    engine::WebSetPageQuery([](const std::string& name, const std::string& arg) -> std::string {
        if (name == "daily-level") return content::DailyLevelRow(arg);
        if (name == "replays") return Shelf();
        // An unknown name gets an empty string, the same answer as "daily-level" gives for a text
        // that is not a date.
        return {};
    });
#endif
}

}  // namespace app
