// Start-up cost of the level catalogue: reading, parsing, checksumming and validating the
// shipped JSON file, opening the packed one the game reads, and for comparison regenerating it
// from the seed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/static_data/Levels.h"

namespace {

void BM_LoadShippedCatalogue(benchmark::State& state) {
    const auto file = Levels::DefaultFile();
    for (auto _ : state) {
        Levels levels;
        std::string error;
        if (!Levels::LoadFile(file, levels, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(levels.LD.data());
    }
}
BENCHMARK(BM_LoadShippedCatalogue)->Unit(benchmark::kMillisecond);

// What the game does at start now: open the packed file (header, record table, level 0) and
// read the level it plays.
void BM_OpenPackedAndReadOneLevel(benchmark::State& state) {
    const auto file = Levels::DefaultPackedFile();
    for (auto _ : state) {
        Levels levels;
        std::string error;
        if (!Levels::OpenPacked(file, levels, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(&levels.LevelFor(1234));
    }
}
BENCHMARK(BM_OpenPackedAndReadOneLevel)->Unit(benchmark::kMicrosecond);

void BM_ParseOnly(benchmark::State& state) {
    std::ifstream in(Levels::DefaultFile(), std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    for (auto _ : state) {
        Levels levels;
        std::string error;
        benchmark::DoNotOptimize(Levels::FromJson(text, levels, &error));
    }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_GenerateFromSeed(benchmark::State& state) {
    for (auto _ : state) {
        Levels levels = Levels::Generate();
        benchmark::DoNotOptimize(levels.LD.data());
    }
}
BENCHMARK(BM_GenerateFromSeed)->Unit(benchmark::kMillisecond);

}  // namespace
