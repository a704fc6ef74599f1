// The level catalogue reader: an accepted catalogue is valid and writes back to the same text
// and the same records; a refused one gives a reason and leaves the current catalogue alone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "game/static_data/Levels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Levels out;
    out.ScoreToSelect = {7};
    out.LD.resize(1);
    std::string error;
    if (!Levels::FromJson(text, out, &error)) {
        FUZZ_CHECK(OneLine(error), error);
        FUZZ_CHECK(out.LD.size() == 1 && out.ScoreToSelect == std::vector<int>{7},
                   "refused input replaced the catalogue");
        return 0;
    }
    FUZZ_CHECK(out.Validate().empty(), out.Validate());
    const std::string written = out.ToJson();
    Levels again;
    FUZZ_CHECK(Levels::FromJson(written, again, &error), error);
    FUZZ_CHECK(again.ToJson() == written && again.LD.size() == out.LD.size(), "round trip differs");
    for (std::size_t i = 0; i < out.LD.size(); ++i) {
        const LevelData& a = out.LD[i];
        const LevelData& b = again.LD[i];
        FUZZ_CHECK(a.WhichGrid == b.WhichGrid && a.GridNumbersToLock == b.GridNumbersToLock &&
                       a.GridNumbersForRewardedGrid == b.GridNumbersForRewardedGrid &&
                       a.GridNumbersForLockedGrid == b.GridNumbersForLockedGrid &&
                       a.GridNumbersForStacks == b.GridNumbersForStacks &&
                       a.GridNumbersForPermanentLockedGrid == b.GridNumbersForPermanentLockedGrid &&
                       a.ScoreToWin == b.ScoreToWin,
                   "level " + std::to_string(i));
    }
    return 0;
}
