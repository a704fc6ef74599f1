#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sdk {

// An append-only JSON Lines file in the data folder, the place a real SDK would send its
// events. Every line is flushed as it is written; once the file would pass `maxBytes` it is
// moved aside to "<name>.1" (replacing an older one) and a fresh file begins, so the folder never
// holds more than twice the bound. A file that cannot be opened costs the line, never the game.
class JsonLinesFile {
  public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

    explicit JsonLinesFile(std::string fileName, std::uintmax_t maxBytes = kDefaultMaxBytes);

    // Where the next lines go; empty: the data folder of the run (LaunchOptions), else nowhere.
    void SetFolder(const std::string& folder) { folder_ = folder; }
    std::string path() const;

    // Appends one line (the object serialised without newlines). False when it could not be written.
    bool Append(const nlohmann::json& line);

    std::uintmax_t maxBytes() const { return maxBytes_; }
    int rotations() const { return rotations_; }

  private:
    std::string fileName_;
    std::uintmax_t maxBytes_;
    std::string folder_;
    int rotations_ = 0;
    bool warned_ = false;
};

// "2026-12-24T09:35:25.123Z": the time stamp of every line.
std::string UtcTimestamp();

}  // namespace sdk
