#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/static_data/LevelData.h"

// The shipped catalogue in its packed form (data/levels.bin, made from levels.json by
// `hexpile levels --pack`): the same records, about a third of the bytes, and read one record at
// a time, so a start reads the table of contents and the level it plays, not 10,000 levels.
//
// Layout (little-endian): "HXPLEVEL", version, count, the ScoreToSelect list, a check word;
// then a length byte per record and their check word; then the records, each: shape (1 byte),
// ScoreToWin (2 bytes), five cell lists (a length byte and a byte per cell) and a 16-bit check
// over the record's index and bytes. Check words are FNV-1a. A record is checked as the
// JSON loader checks it (ValidateLevelRecord) every time it is read; `ReadAll` checks every
// record at once (tests and `hexpile levels`).
class PackedLevels {
  public:
    static std::string Pack(const LevelTable& levels);

    // Reads and checks the header and the offsets, and record 0 (what a damaged record falls back
    // to); nullptr with a one-line reason naming the file otherwise. A directory, a FIFO or a
    // device is refused before it is read.
    static std::shared_ptr<const PackedLevels> Open(const std::filesystem::path& file, std::string* error);
    // The same from bytes in memory.
    static std::shared_ptr<const PackedLevels> FromBytes(std::string bytes, std::string* error);
    // Every record, each checked; false with a reason.
    static bool ReadAll(const std::string& bytes, LevelTable& out, std::string* error);

    int count() const { return static_cast<int>(offsets_.size()) - 1; }
    const std::vector<int>& scoreToSelect() const { return scores_; }
    // Reads record `index` (0 <= index < count()) and checks it.
    bool Read(int index, LevelData& out, std::string* error) const;
    // Record `index`, read once and kept. A damaged record is reported in the log once and
    // level 0 stands in for it, so a bad byte in the file cannot stop a running game.
    const LevelData& Record(int index) const;

  private:
    PackedLevels() = default;
    bool ParseHeader(const std::string& head, std::size_t fileSize, std::string& error);
    bool RecordBytes(int index, std::string& out, std::string& error) const;

    std::filesystem::path file_;  // empty: the records are in bytes_
    std::string bytes_;
    std::vector<int> scores_;
    std::vector<std::uint32_t> offsets_;
    std::size_t recordsStart_ = 0;
    mutable std::mutex lock_;
    mutable std::map<int, LevelData> read_;
};
