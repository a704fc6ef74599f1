#pragma once

#include <cstddef>
#include <map>
#include <string>

// What the player has done on each catalogue level: finished attempts, whether it was won, the
// best score and the fewest moves of a win. Kept in the preference store under its own key
// ("LevelProgress", versioned JSON), beside the player record it does not change. The menu's
// level path shows it (docs/daily.md).
namespace content {

struct LevelStats {
    int attempts = 0;  // finished attempts (won, or lost and left from the fail panel)
    bool won = false;
    int bestScore = 0;
    int fewestMoves = 0;  // of a won attempt; 0 before one
};

class LevelProgress {
  public:
    static constexpr int kVersion = 1;
    static constexpr const char* kPrefsKey = "LevelProgress";
    static constexpr std::size_t kMaxLevels = 20000;

    std::map<int, LevelStats> levels;  // by level index

    void Finish(int level, bool won, int score, int moves);
    const LevelStats* Of(int level) const;

    std::string ToJson() const;
    static bool FromJson(const std::string& text, LevelProgress& out, std::string* why = nullptr);
    // As DailyRecord::Load / Save: a missing key is an empty record, an unreadable one is kept
    // aside with a warning.
    static LevelProgress Load();
    void Save() const;
};

}  // namespace content
