// Saving the player record: serialising GameData, putting it into the preference store and
// writing prefs.json (temp file + rename). The goal is under 1 ms plus the fsync, so the same
// save is measured with and without the two fsyncs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GameData.h"

namespace {

std::filesystem::path BenchFile() {
    auto dir = std::filesystem::temp_directory_path() / ("hexpile-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / "prefs.json";
}

// A store shaped like a real one: the two records, the timestamp and a few settings.
void Fill(engine::PreferenceStore& store) {
    store.SetString("GameAnalytics",
                    "{\"FirstLoading\":true,\"MainMenu\":true,\"LevelSelection\":false,"
                    "\"CharacterSelection\":false,\"GarageSelection\":false,\"ModeSelection\":false}");
    store.SetString("LastPlayTimestamp", "2026-12-22T22:00:00Z");
    store.SetString("sounds_settings_key", "True");
    store.SetInt("MovementTutorialDone", 1);
    for (int i = 0; i < 8; ++i) store.SetInt("Board" + std::to_string(i) + "unlocked_colors", 5);
}

void SaveRecord(benchmark::State& state, bool durable) {
    const auto file = BenchFile();
    engine::PreferenceStore store(file);
    store.SetDurable(durable);
    Fill(store);
    engine::PlayerPrefs::Use(&store);
    GameData data;
    for (auto _ : state) {
        data.TotalCoins += 1;  // every save stores a changed record, as a coin change does
        engine::PlayerPrefs::SetString("GameData", data.ToJson());
        if (!engine::PlayerPrefs::Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    engine::PlayerPrefs::Use(nullptr);
    std::filesystem::remove_all(file.parent_path());
}

void BM_SaveGameDataWithoutFsync(benchmark::State& state) {
    SaveRecord(state, false);
}
BENCHMARK(BM_SaveGameDataWithoutFsync)->Unit(benchmark::kMicrosecond);

void BM_SaveGameDataDurable(benchmark::State& state) {
    SaveRecord(state, true);
}
BENCHMARK(BM_SaveGameDataDurable)->Unit(benchmark::kMicrosecond);

// Everything a save does before it touches the disk: the record's text and the document.
void BM_SaveWithoutTheDisk(benchmark::State& state) {
    engine::PreferenceStore store;
    Fill(store);
    GameData data;
    for (auto _ : state) {
        data.TotalCoins += 1;
        store.SetString("GameData", data.ToJson());
        benchmark::DoNotOptimize(store.ToJson());
    }
}
BENCHMARK(BM_SaveWithoutTheDisk)->Unit(benchmark::kMicrosecond);

void BM_SerialiseGameData(benchmark::State& state) {
    GameData data;
    for (auto _ : state) benchmark::DoNotOptimize(data.ToJson());
}
BENCHMARK(BM_SerialiseGameData)->Unit(benchmark::kMicrosecond);

}  // namespace
