// The kill test's two halves (tests/kill-saves.sh).
//   prefs_writer write DIR         saves generation after generation into DIR/prefs.json, as the
//                                  game does (folder lock, temp file, fsync, rename), printing
//                                  "saved N" once each save has returned;
//   prefs_writer check DIR ACKED   reads what a SIGKILL left behind and prints a verdict and the
//                                  generation found: ok (the last acknowledged generation or the
//                                  one after it, saved but killed before it was acknowledged),
//                                  lost (older than acknowledged), corrupt (unreadable or moved
//                                  aside), mixed (values of two generations in one document).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GameData.h"

namespace {

constexpr int kKeys = 16;

int Write(const std::filesystem::path& dir) {
    engine::PreferenceStore store(engine::DataDir::PrefsFile(dir), /*lockFolder=*/true);
    if (store.readOnly()) return 3;
    GameData data;
    long long gen = store.GetInt("generation");
    for (;;) {
        ++gen;
        store.SetInt("generation", static_cast<int>(gen));
        for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), static_cast<int>(gen));
        data.PlayerLevel = static_cast<int>(gen);
        data.TotalCoins = static_cast<float>(gen % 100000);
        store.SetString("GameData", data.ToJson());
        if (!store.Save()) return 4;
        const std::string line = "saved " + std::to_string(gen) + "\n";
        if (::write(1, line.data(), line.size()) < 0) return 5;
    }
}

// `found` is the generation on disk: the next writer goes on from it.
const char* Check(const std::filesystem::path& dir, long long acked, long long& found) {
    const auto file = engine::DataDir::PrefsFile(dir);
    found = acked;
    if (!std::filesystem::exists(file)) return acked == 0 ? "ok" : "lost";
    engine::PreferenceStore store(file);
    if (!store.quarantinedPath().empty() || !store.keptAside().empty() || store.readOnly()) return "corrupt";
    const long long gen = store.GetInt("generation", -1);
    found = gen;
    for (int k = 0; k < kKeys; ++k)
        if (store.GetInt("k" + std::to_string(k), -1) != gen) return "mixed";
    GameData data;
    if (!GameData::FromJson(store.GetString("GameData"), data)) return "corrupt";
    if (data.PlayerLevel != gen || data.TotalCoins != static_cast<float>(gen % 100000)) return "mixed";
    if (gen < acked) return "lost";
    if (gen > acked + 1) return "mixed";  // a generation nobody wrote
    return "ok";
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetTerminal(false);
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "write" && argc == 3) return Write(argv[2]);
    if (mode == "check" && argc == 4) {
        long long found = 0;
        const char* verdict = Check(argv[2], std::atoll(argv[3]), found);
        std::printf("%s %lld\n", verdict, found);
        return 0;
    }
    std::fprintf(stderr, "usage: prefs_writer write DIR | prefs_writer check DIR ACKED\n");
    return 2;
}
