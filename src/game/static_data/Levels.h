#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/static_data/LevelData.h"

class PackedLevels;

// The level catalogue: designer data generated once with a fixed seed, shipped as a file and
// loaded at start. The game reads it and never regenerates it while running.
class Levels : public LevelTable {
  public:
    // An integer draw from [a, b) (a when b <= a), e.g. bound to engine::Random::Range.
    using IntDraw = std::function<int(int a, int b)>;

    static constexpr int kGeneratedCount = 10000;   // records appended by one GenerateLevels()
    static constexpr int kFixedLevelCount = 15;     // levels 0..14 use shape i and a fixed lock list
    static constexpr int kFirstRepeatedLevel = 41;  // past the end, play continues from here (see LevelFor)
    static constexpr std::uint32_t kCatalogueSeed = 20261222u;

    // ScoreToSelect and LD (LevelTable): LD is empty when `packed`.
    // The game's catalogue: the packed file, read a record at a time (LD stays empty).
    std::shared_ptr<const PackedLevels> packed;

    // Opens the shipped packed catalogue (DefaultPackedFile) for reading per level.
    static bool OpenPacked(const std::filesystem::path& file, Levels& out, std::string* error);
    // How many levels the catalogue holds, LD's or the packed file's.
    int Count() const;
    // Puts `record` in place of level `index` for this copy of the catalogue.
    void Replace(int index, LevelData record);

    // The designer's winning scores (docs/levels.md explains the choice).
    static std::vector<int> DefaultScoreToSelect();

    // Appends kGeneratedCount records to LD (it does not clear it first). `shared` is the
    // generator for shapes, placement shuffles and scores; `split` the one for the six-way
    // rewarded / score-lock split. Both are created and seeded once by the caller, so a seed
    // always gives the same catalogue.
    void GenerateLevels(const IntDraw& shared, const IntDraw& split);

    // min..max inclusive in a random order drawn from `rng`.
    static std::vector<int> GenerateRandomUniqueList(int min, int max, const IntDraw& rng);
    // Shuffles `array` in place (Fisher-Yates from the back) and returns it.
    static std::vector<int>& ShuffleArray(std::vector<int>& array, const IntDraw& rng);
    // Fills the ready-made stacks and permanent locks of level `index` from the shuffled
    // placement list `temp`: none before level 15, three stacks from 15, plus one permanent
    // lock from 31 and two from 41.
    static void AddAlreadyPlacedStackAndPermanentLock(int index, const std::vector<int>& temp,
                                                      LevelData& newData);
    // How many of the (ascending) ScoreToSelect entries level `index` may draw from: the first
    // levels only the short targets, every level from 41 on the whole list.
    static int ScoreChoicesFor(int index, int scoreCount);

    // The fresh asset as shipped: the default scores and one generation with `seed`, using
    // one engine generator per random stream.
    static Levels Generate(std::uint32_t seed = kCatalogueSeed);

    // The catalogue index to play for a player level. Inside the catalogue it is the level
    // itself; a negative value (damaged save) plays level 0; past the end the generated
    // full-difficulty levels repeat in order: kFirstRepeatedLevel, kFirstRepeatedLevel + 1, ...
    // Never outside LD (LD must not be empty).
    int CatalogueIndexFor(int playerLevel) const;
    const LevelData& LevelFor(int playerLevel) const;

    // What is wrong with one level record, or an empty text (ValidateLevelRecord, LevelData.h).
    static std::string ValidateRecord(const LevelData& level);
    // What is wrong with the catalogue, or an empty text: every level as ValidateRecord, and
    // positive winning scores to draw from.
    std::string Validate() const;

    // The stored form (a JSON document with a checksum over the records).
    std::string ToJson() const;
    // Reads the stored form; false with a one-line reason when it is damaged or invalid.
    static bool FromJson(const std::string& text, Levels& out, std::string* error);
    // The shipped catalogue is under 1 MB; a file far larger is refused unread.
    static constexpr std::size_t kMaxFileBytes = kMaxLevelFileBytes;
    // Reads and validates the catalogue file; false with a one-line reason naming the file. A
    // directory, a FIFO or a device is refused before it is read.
    static bool LoadFile(const std::filesystem::path& file, Levels& out, std::string* error);
    bool SaveFile(const std::filesystem::path& file, std::string* error) const;

    // Where the shipped catalogue is looked for: $HEXPILE_LEVELS, then data/levels.json next to
    // the executable or in the folder above it (test programs), else data/levels.json in the
    // working directory.
    static std::filesystem::path DefaultFile();
    // The packed form the game reads: data/levels.bin, looked for in the same places.
    static std::filesystem::path DefaultPackedFile();

  private:
    std::map<int, LevelData> replaced_;
};
