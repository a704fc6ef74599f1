// The preference store and the two records kept in it (GameData, GameAnalytics). The input is
// the bytes of prefs.json:
// - a document the store refuses is moved aside byte for byte and nothing else is written;
// - an accepted one is left alone until a save, keeps every value (damaged ones as text), and
//   what a save writes reads back as the same store;
// - a record the reader accepts round-trips through its written form with nothing to repair;
//   one it refuses leaves the live record untouched.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GA.h"
#include "game/GameData.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

GameData Unusual() {
    GameData d;
    d.TotalCoins = 1234;
    d.PlayerLevel = 77;
    d.isMusic = 0.25f;
    d.RemoveAds = true;
    d.SwapStacksPowerUp = 5;
    return d;
}

void CheckGameData(const std::string& text) {
    GameData d = Unusual();
    std::string warnings;
    if (!GameData::FromJson(text, d, &warnings)) {
        FUZZ_CHECK(d.ToJson() == Unusual().ToJson(), text);
        return;
    }
    FUZZ_CHECK(d.TotalCoins >= 0 && d.isSound >= 0 && d.isSound <= 1 && d.isMusic >= 0 && d.isMusic <= 1,
               text);
    FUZZ_CHECK(d.PlayerLevel >= 0 && d.PlayerLevel <= GameData::kMaxPlayerLevel && d.TotalChestKeys >= 0,
               text);
    FUZZ_CHECK(d.StackHammerPowerUp >= 0 && d.RefreshComingStacksPowerUp >= 0 && d.SwapStacksPowerUp >= 0 &&
                   d.GridHammerStacksPowerUp >= 0,
               text);
    const std::string written = d.ToJson();
    GameData again = Unusual();
    std::string again_warnings;
    FUZZ_CHECK(GameData::FromJson(written, again, &again_warnings), written);
    FUZZ_CHECK(again_warnings.empty(), again_warnings + " in " + written);
    FUZZ_CHECK(again.ToJson() == written, written);
}

void CheckGA(const std::string& text) {
    GA ga;
    ga.MainMenu = true;
    const GA before = ga;
    std::string warnings;
    if (!GA::FromJson(text, ga, &warnings)) {
        FUZZ_CHECK(ga == before, text);
        return;
    }
    GA again;
    std::string againWarnings;
    FUZZ_CHECK(GA::FromJson(ga.ToJson(), again, &againWarnings) && againWarnings.empty() && again == ga,
               text);
}

const fs::path& Dir() {
    static const fs::path dir = [] {
        const char* shm = "/dev/shm";
        fs::path base = fs::is_directory(shm) ? fs::path(shm) : fs::temp_directory_path();
        fs::path d = base / ("hexpile-fuzz-prefs-" + std::to_string(::getpid()));
        engine::Log::SetTerminal(false);
        return d;
    }();
    return dir;
}

}  // namespace

namespace {

int Run(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckGameData(bytes);
    CheckGA(bytes);

    const fs::path& dir = Dir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    std::ofstream(file, std::ios::binary) << bytes;
    engine::Log::ClearLines();

    std::map<std::string, engine::PreferenceStore::Value> parsed;
    std::map<std::string, std::string> damaged;
    std::string reason;
    const bool readable = engine::PreferenceStore::ParseDocument(bytes, parsed, damaged, reason);

    engine::PreferenceStore store(file);
    store.SetDurable(false);
    FUZZ_CHECK(!store.readOnly(), store.readOnlyReason());
    if (!store.quarantinedPath().empty()) {
        FUZZ_CHECK(!readable, "a readable document was moved aside");
        FUZZ_CHECK(Slurp(store.quarantinedPath()) == bytes, "the kept copy differs from the file");
        FUZZ_CHECK(!fs::exists(file) && store.size() == 0, "a refused file was replaced");
        return 0;
    }
    FUZZ_CHECK(readable, "an unreadable document was loaded: " + reason);
    FUZZ_CHECK(Slurp(file) == bytes, "loading changed the file");
    FUZZ_CHECK(store.size() == parsed.size() + damaged.size(), "a value went missing");
    FUZZ_CHECK(store.keptAside().size() == damaged.size(), "a damaged value was not kept");
    for (const auto& [key, value] : parsed) {
        if (const auto* s = std::get_if<std::string>(&value)) {
            FUZZ_CHECK(store.GetString(key, "\x01") == *s, key);
            CheckGameData(*s);
            CheckGA(*s);
        }
    }
    const std::string doc = store.ToJson();
    FUZZ_CHECK(store.Save(), "save failed");
    engine::PreferenceStore reopened(file);
    FUZZ_CHECK(reopened.quarantinedPath().empty() && reopened.keptAside().empty(), doc);
    FUZZ_CHECK(reopened.ToJson() == doc, doc + " came back as " + reopened.ToJson());
    return 0;
}

}  // namespace

// libFuzzer ends without running exit handlers: each input removes its own folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = Run(data, size);
    std::error_code ec;
    fs::remove_all(Dir(), ec);
    return result;
}
