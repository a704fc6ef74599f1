/*
 * Builds, stores, reads and looks up the catalogue of levels. Generate fills LD from a seed;
 * ToJson and SaveFile write it as text, and LoadFile and FromJson read it back through a strict
 * reader, a checksum and Validate before the caller's object changes. OpenPacked instead attaches
 * a packed file whose records are fetched one by one. LevelFor hides the difference: it maps a
 * player level to a catalogue index, then looks in the replaced records, the packed file or LD, in
 * that order.
 */
#include "game/static_data/Levels.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Printable.h"
#include "engine/math/Random.h"
#include "engine/storage/InputFile.h"
#include "game/static_data/BoardShapes.h"
#include "game/static_data/PackedLevels.h"

namespace {

using nlohmann::json;

// The reader refuses a catalogue whose format or version differs from these two, so a change to
// the stored layout needs a new version number.
constexpr const char* kFormat = "hexpile-levels";
constexpr int kFormatVersion = 1;

// The seven fields in declaration order, as the stored rows and the CLI name them.
constexpr const char* kFields[7] = {"WhichGrid",
                                    "GridNumbersToLock",
                                    "GridNumbersForRewardedGrid",
                                    "GridNumbersForLockedGrid",
                                    "GridNumbersForStacks",
                                    "GridNumbersForPermanentLockedGrid",
                                    "ScoreToWin"};

// FNV-1a (a 32-bit word per step) over every number of the catalogue, list lengths included, so a changed,
// dropped or moved number is caught even when the document still parses.
std::string Checksum(const Levels& levels) {
    // The start value, the multiplier and the order of the mix calls are all part of the file
    // format: changing one of them makes every stored catalogue fail its checksum.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::int64_t v) {
        // Keeps the low 32 bits, so a negative number is mixed without its sign extension: -1 goes
        // in as 0xffffffff.
        h ^= static_cast<std::uint32_t>(v);
        h *= 1099511628211ull;
    };
    auto list = [&mix](const std::vector<int>& l) {
        // The length goes in first so that a number moving between neighbouring lists shows: {7}
        // then {} mixes 1, 7, 0, while {} then {7} mixes 0, 1, 7.
        mix(static_cast<std::int64_t>(l.size()));
        for (int v : l) mix(v);
    };
    list(levels.ScoreToSelect);
    mix(static_cast<std::int64_t>(levels.LD.size()));
    for (const LevelData& l : levels.LD) {
        mix(l.WhichGrid);
        list(l.GridNumbersToLock);
        list(l.GridNumbersForRewardedGrid);
        list(l.GridNumbersForLockedGrid);
        list(l.GridNumbersForStacks);
        list(l.GridNumbersForPermanentLockedGrid);
        mix(l.ScoreToWin);
    }
    // Sixteen hex digits, zero-padded, and the terminator.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace

std::vector<int> Levels::DefaultScoreToSelect() {
    return {60, 80, 100, 120, 150, 180, 220, 250, 300};
}

// Returns how many entries from the front of ScoreToSelect a level may draw from, which is why
// that list is kept ascending. With the default list, indexes 0 to 4 draw from the first two, 60
// or 80.
int Levels::ScoreChoicesFor(int index, int scoreCount) {
    // Bands follow the board's own ramp: the tutorial and first fixed shapes, the rest of the
    // fixed shapes, the levels with ready-made stacks, then everything (two permanent locks).
    int open = index < 5 ? 2 : index < kFixedLevelCount ? 4 : index < kFirstRepeatedLevel ? 6 : scoreCount;
    // A short list caps the band, and a non-empty one leaves at least one choice. The lower bound
    // drops to 0 for an empty list because std::clamp needs its low bound not above its high one.
    return std::clamp(open, scoreCount > 0 ? 1 : 0, scoreCount);
}

// Returns each value from min to max, both included, once and in random order; max below min gives
// an empty list. The draw's upper bound is exclusive, as everywhere in this code.
std::vector<int> Levels::GenerateRandomUniqueList(int min, int max, const IntDraw& rng) {
    std::vector<int> list;
    for (int v = min; v <= max; ++v) list.push_back(v);
    int k = static_cast<int>(list.size());
    while (k > 1) {
        // Picks among the first k entries and swaps the pick to the end of that part, which then
        // shrinks by one. From {0, 1, 2}, drawing 0 gives {2, 1, 0}, and the 0 at the end stays
        // put.
        int j = rng(0, k);
        --k;
        std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(k)]);
    }
    return list;
}

// Shuffles in place and returns the same vector, not a copy. It makes one draw fewer than there
// are elements, so the list's length decides how far the random stream advances.
std::vector<int>& Levels::ShuffleArray(std::vector<int>& array, const IntDraw& rng) {
    for (int i = static_cast<int>(array.size()) - 1; i >= 1; --i) {
        int j = rng(0, i + 1);
        std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
    }
    return array;
}

// Expects temp already shuffled: it takes cells from the front, so different positions give
// different cells. Stacks use temp[0] to temp[2], and the permanent locks use the next two.
void Levels::AddAlreadyPlacedStackAndPermanentLock(int index, const std::vector<int>& temp,
                                                   LevelData& newData) {
    if (index < kFixedLevelCount) return;
    // Every placement list holds at least 15 cells, so temp[0..4] always exist.
    newData.GridNumbersForStacks.insert(newData.GridNumbersForStacks.end(), temp.begin(), temp.begin() + 3);
    // Past the fixed levels, indexes below 31 get no permanent lock, 31 to 40 get one, and 41
    // onwards get two.
    if (index >= 31) newData.GridNumbersForPermanentLockedGrid.push_back(temp[3]);
    if (index >= 41) newData.GridNumbersForPermanentLockedGrid.push_back(temp[4]);
}

// Appends kGeneratedCount levels to LD. For a given seed the result depends on the order of the
// draws: on the shared stream the shape (past the fixed levels), then the cell shuffle, then the
// score. An added, dropped or moved draw changes the levels after it.
void Levels::GenerateLevels(const IntDraw& shared, const IntDraw& split) {
    const auto& shapes = BoardShapes();
    LD.reserve(LD.size() + kGeneratedCount);
    for (int index = 0; index < kGeneratedCount; ++index) {
        LevelData data;
        if (index < kFixedLevelCount) {
            // Fixed levels use their index as the shape, so kFixedLevelCount must not exceed
            // kBoardShapeCount. Candidates c[2] and c[5] stay unused here.
            const auto& c = shapes[static_cast<std::size_t>(index)].lockCandidates;
            data.WhichGrid = index;
            data.GridNumbersToLock = {c[0], c[1], c[3], c[4]};
            data.GridNumbersForRewardedGrid = {c[0], c[1]};
            data.GridNumbersForLockedGrid = {c[3], c[4]};
        } else {
            data.WhichGrid = shared(0, kBoardShapeCount);
            const auto& c = shapes[static_cast<std::size_t>(data.WhichGrid)].lockCandidates;
            data.GridNumbersToLock.assign(c.begin(), c.end());
            // A random order of the six candidate positions; the first three become rewarded cells
            // and the last three score locks, so no cell lands in both. With p = {4, 0, 5, 2, 1,
            // 3}, the rewarded cells are c[4], c[0], c[5].
            std::vector<int> p = GenerateRandomUniqueList(0, 5, split);
            for (int k = 0; k < 3; ++k)
                data.GridNumbersForRewardedGrid.push_back(
                    data.GridNumbersToLock[static_cast<std::size_t>(p[k])]);
            for (int k = 3; k < 6; ++k)
                data.GridNumbersForLockedGrid.push_back(
                    data.GridNumbersToLock[static_cast<std::size_t>(p[k])]);
        }
        // A copy, because ShuffleArray works in place and the shape table is shared by all levels.
        std::vector<int> temp = shapes[static_cast<std::size_t>(data.WhichGrid)].placementCells;
        ShuffleArray(temp, shared);
        AddAlreadyPlacedStackAndPermanentLock(index, temp, data);
        int choices = ScoreChoicesFor(index, static_cast<int>(ScoreToSelect.size()));
        // With no scores to choose from, nothing is drawn and the score stays 0, which
        // ValidateLevelRecord rejects.
        data.ScoreToWin = choices > 0 ? ScoreToSelect[static_cast<std::size_t>(shared(0, choices))] : 0;
        LD.push_back(std::move(data));
    }
}

Levels Levels::Generate(std::uint32_t seed) {
    Levels levels;
    levels.ScoreToSelect = DefaultScoreToSelect();
    // Two streams, each seeded once for the whole run: the shared one and the split one.
    engine::Random shared(seed);
    // The xor gives the second stream a seed that differs from the first yet depends only on it,
    // so the same seed repeats the whole catalogue.
    engine::Random split(seed ^ 0x9e3779b9u);
    levels.GenerateLevels([&shared](int a, int b) { return shared.Range(a, b); },
                          [&split](int a, int b) { return split.Range(a, b); });
    return levels;
}

// An attached packed file takes precedence over LD, which OpenPacked leaves empty.
int Levels::Count() const {
    return packed ? packed->count() : static_cast<int>(LD.size());
}

// Replaced records come first, so a replacement also shows for every later player level that
// repeats its index. An empty catalogue maps to index 0, so without a replacement there, the
// caller needs at least one level loaded.
const LevelData& Levels::LevelFor(int playerLevel) const {
    const int index = CatalogueIndexFor(playerLevel);
    if (auto it = replaced_.find(index); it != replaced_.end()) return it->second;
    if (packed) return packed->Record(index);
    return LD[static_cast<std::size_t>(index)];
}

// Overwrites the record in LD when the index exists there. Otherwise, as with a packed catalogue,
// the record is kept aside in replaced_, where LevelFor looks first.
void Levels::Replace(int index, LevelData record) {
    if (!packed && index >= 0 && index < static_cast<int>(LD.size()))
        LD[static_cast<std::size_t>(index)] = std::move(record);
    else
        replaced_[index] = std::move(record);
}

bool Levels::OpenPacked(const std::filesystem::path& file, Levels& out, std::string* error) {
    auto p = PackedLevels::Open(file, error);
    if (!p) return false;
    Levels opened;
    // Read before the move below, which leaves p empty.
    opened.ScoreToSelect = p->scoreToSelect();
    opened.packed = std::move(p);
    // Assigned only once the file has opened, so a failure leaves the caller's catalogue as it
    // was. Success replaces the whole object, including any records replaced earlier.
    out = std::move(opened);
    return true;
}

// Levels inside the catalogue map to themselves, and a negative level maps to 0. Levels past the
// end cycle through the indexes from first to size - 1.
int Levels::CatalogueIndexFor(int playerLevel) const {
    const int size = Count();
    if (playerLevel < 0 || size == 0) return 0;
    if (playerLevel < size) return playerLevel;
    // Repeat the generated full-difficulty band; smaller catalogues repeat what they have.
    int first = size > kFirstRepeatedLevel ? kFirstRepeatedLevel
                : size > kFixedLevelCount  ? kFixedLevelCount
                                           : 0;
    // With size 10 and first 4, level 10 gives 4, level 15 gives 9 and level 16 gives 4 again.
    // Each choice of first lies below size, so the divisor is at least 1.
    return first + (playerLevel - size) % (size - first);
}

std::string Levels::ValidateRecord(const LevelData& level) {
    return ValidateLevelRecord(level);
}

// Returns the first problem found, or an empty text. It looks at ScoreToSelect and LD only, not at
// a packed file or replaced records.
std::string Levels::Validate() const {
    if (LD.empty()) return "the catalogue holds no levels";
    if (ScoreToSelect.empty()) return "ScoreToSelect is empty";
    for (int s : ScoreToSelect)
        if (s <= 0) return "ScoreToSelect holds a winning score that is not positive";
    // Puts the index before the record's own message, as in "level 12: cell 40 is not a board
    // cell".
    for (std::size_t i = 0; i < LD.size(); ++i)
        if (std::string bad = ValidateRecord(LD[i]); !bad.empty())
            return "level " + std::to_string(i) + ": " + bad;
    return {};
}

// Writes the records held in LD. CatalogueReader accepts only these members and this row layout,
// so the two must change together.
std::string Levels::ToJson() const {
    // Records are rows in the field order named by "fields": a tenth the size of named
    // members, so the file loads fast at start, and one row per line keeps diffs readable.
    std::string out = "{\n";
    out += "  \"format\": " + json(kFormat).dump() + ",\n";
    out += "  \"version\": " + std::to_string(kFormatVersion) + ",\n";
    out += "  \"count\": " + std::to_string(LD.size()) + ",\n";
    out += "  \"checksum\": " + json(Checksum(*this)).dump() + ",\n";
    out += "  \"ScoreToSelect\": " + json(ScoreToSelect).dump() + ",\n";
    out += "  \"fields\": " + json(std::vector<std::string>(std::begin(kFields), std::end(kFields))).dump() +
           ",\n";
    out += "  \"LD\": [\n";
    for (std::size_t i = 0; i < LD.size(); ++i) {
        const LevelData& l = LD[i];
        // The values must follow the order of kFields, because the reader takes them by position.
        // A row looks like [3,[0,1],[0],[1],[],[],60].
        json row = json::array({l.WhichGrid, l.GridNumbersToLock, l.GridNumbersForRewardedGrid,
                                l.GridNumbersForLockedGrid, l.GridNumbersForStacks,
                                l.GridNumbersForPermanentLockedGrid, l.ScoreToWin});
        // No comma after the last row: the reader expects another row after each comma.
        out += "    " + row.dump() + (i + 1 < LD.size() ? ",\n" : "\n");
    }
    out += "  ]\n}\n";
    return out;
}

namespace {

// A strict reader for the stored catalogue: the subset of JSON that ToJson() writes (objects,
// arrays, plain strings, integers). A general JSON library spends most of the start-up budget
// on 700 kB of small arrays; this reads it in a few milliseconds and names the byte offset of
// any damage.
class CatalogueReader {
  public:
    // Keeps pointers into the text and no copy, so the text must outlive the reader.
    explicit CatalogueReader(const std::string& text) : p_(text.data()), begin_(p_), end_(p_ + text.size()) {}

    // Accepts the members in any order, but all seven must be present; if one is repeated, the
    // last one counts. On failure, out may be partly filled, which is why FromJson passes a
    // scratch object.
    bool Read(Levels& out, std::string& error) {
        bool haveFormat = false, haveVersion = false, haveCount = false, haveChecksum = false,
             haveScores = false, haveFields = false, haveRows = false;
        long long count = -1;
        std::string checksum;
        if (!Expect('{')) return Fail(error, "expected '{'");
        if (Peek() == '}') return Fail(error, "the document is empty");
        while (true) {
            std::string key;
            if (!String(key) || !Expect(':')) return Fail(error, "expected a member name");
            if (key == "format") {
                std::string v;
                if (!String(v) || v != kFormat) return Fail(error, "not a hexpile level catalogue");
                haveFormat = true;
            } else if (key == "version") {
                long long v = 0;
                if (!Integer(v)) return Fail(error, "version is not a number");
                if (v != kFormatVersion)
                    return Fail(error, "catalogue format version " + std::to_string(v) + " is not supported");
                haveVersion = true;
            } else if (key == "count") {
                if (!Integer(count) || count < 0) return Fail(error, "count is not a number");
                haveCount = true;
            } else if (key == "checksum") {
                if (!String(checksum)) return Fail(error, "checksum is not a text");
                haveChecksum = true;
            } else if (key == "ScoreToSelect") {
                if (!IntList(out.ScoreToSelect))
                    return Fail(error, "ScoreToSelect is not a list of integers");
                haveScores = true;
            } else if (key == "fields") {
                if (!Expect('[')) return Fail(error, "fields is not a list");
                for (int f = 0; f < 7; ++f) {
                    std::string name;
                    if ((f > 0 && !Expect(',')) || !String(name) || name != kFields[f])
                        return Fail(error, "fields does not list the seven level fields in order");
                }
                if (!Expect(']')) return Fail(error, "fields does not list the seven level fields in order");
                haveFields = true;
            } else if (key == "LD") {
                if (!Rows(out.LD, error)) return false;
                haveRows = true;
            } else {
                return Fail(error, "unknown member '" + key + "'");
            }
            // After a comma the loop demands another member name, so a trailing comma is refused.
            if (Peek() == ',') {
                ++p_;
                continue;
            }
            if (!Expect('}')) return Fail(error, "expected ',' or '}'");
            break;
        }
        SkipSpace();
        if (p_ != end_) return Fail(error, "text after the end of the document");
        if (!(haveFormat && haveVersion && haveCount && haveChecksum && haveScores && haveFields && haveRows))
            return Fail(error, "a member of the catalogue is missing");
        // Tested before the checksum so that lost rows get the more telling message.
        if (count != static_cast<long long>(out.LD.size()))
            return Fail(error, "the level count does not match the records (truncated file?)");
        // Has to wait until everything is read, since the checksum member may come before the
        // numbers it covers.
        if (checksum != Checksum(out)) return Fail(error, "the checksum does not match the records");
        return true;
    }

  private:
    // Keeps the first message and returns false, so callers can return its result directly. The
    // offset is where reading stopped.
    bool Fail(std::string& error, const std::string& what) {
        if (error.empty()) error = what + " (at byte " + std::to_string(p_ - begin_) + ")";
        return false;
    }
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    // Skips white space and returns the next character without consuming it. The end of the text
    // gives '\0', which matches nothing the callers ask for.
    char Peek() {
        SkipSpace();
        return p_ < end_ ? *p_ : '\0';
    }
    // Moves on only when the character matches, so loops can use it to ask whether another comma
    // follows.
    bool Expect(char c) {
        if (Peek() != c) return false;
        ++p_;
        return true;
    }
    // Plain strings only: the writer never emits escapes.
    bool String(std::string& out) {
        if (!Expect('"')) return false;
        const char* start = p_;
        while (p_ < end_ && *p_ != '"') {
            if (*p_ == '\\' || static_cast<unsigned char>(*p_) < 0x20) return false;
            ++p_;
        }
        // The text ended before the closing quote.
        if (p_ == end_) return false;
        out.assign(start, p_);
        ++p_;
        return true;
    }
    // Reads a whole number from -2147483647 to 2147483647. A lone minus sign, a fraction or an
    // exponent is refused.
    bool Integer(long long& out) {
        SkipSpace();
        bool negative = p_ < end_ && *p_ == '-';
        if (negative) ++p_;
        const char* start = p_;
        // JSON has no leading zeros ("007"); the writer never makes them.
        if (end_ - p_ >= 2 && p_[0] == '0' && p_[1] >= '0' && p_[1] <= '9') return false;
        long long v = 0;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            v = v * 10 + (*p_ - '0');
            // Tested after each digit, so v stops growing long before a long long could overflow.
            if (v > INT32_MAX) return false;
            ++p_;
        }
        if (p_ == start || (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E'))) return false;
        out = negative ? -v : v;
        return true;
    }
    bool Int(int& out) {
        long long v = 0;
        if (!Integer(v)) return false;
        out = static_cast<int>(v);
        return true;
    }
    // Replaces what out held. An empty list is valid, but "[1,]" is not, since a number must
    // follow each comma.
    bool IntList(std::vector<int>& out) {
        out.clear();
        out.reserve(6);  // the longest list of a record: six lock candidates
        if (!Expect('[')) return false;
        if (Peek() == ']') return ++p_, true;
        do {
            int v = 0;
            if (!Int(v)) return false;
            out.push_back(v);
        } while (Expect(','));
        return Expect(']');
    }
    bool Rows(std::vector<LevelData>& rows, std::string& error) {
        rows.clear();
        if (!Expect('[')) return Fail(error, "LD is not a list");
        if (Peek() == ']') return ++p_, true;
        do {
            LevelData l;
            // The row is appended only once complete, so the number of rows so far is the index of
            // the one being read.
            auto at = [&rows] { return "level " + std::to_string(rows.size()) + ": "; };
            if (!Expect('[')) return Fail(error, at() + "not a row of seven fields");
            if (!Int(l.WhichGrid) || !Expect(',')) return Fail(error, at() + "WhichGrid is not an integer");
            std::vector<int>* lists[5] = {&l.GridNumbersToLock, &l.GridNumbersForRewardedGrid,
                                          &l.GridNumbersForLockedGrid, &l.GridNumbersForStacks,
                                          &l.GridNumbersForPermanentLockedGrid};
            // The names are offset by one because kFields starts with WhichGrid, which was read
            // above.
            for (int f = 0; f < 5; ++f)
                if (!IntList(*lists[f]) || !Expect(','))
                    return Fail(error, at() + kFields[f + 1] + " is not a list of integers");
            if (!Int(l.ScoreToWin)) return Fail(error, at() + "ScoreToWin is not an integer");
            if (!Expect(']')) return Fail(error, at() + "not a row of seven fields");
            rows.push_back(std::move(l));
        } while (Expect(','));
        if (!Expect(']')) return Fail(error, "LD is not closed");
        return true;
    }

    // Must stay declared before begin_: members are initialised in declaration order, and begin_
    // copies p_.
    const char* p_;
    const char* begin_;
    const char* end_;
};

}  // namespace

// Reads into a separate object and moves it to out only after both checks, so a damaged text
// leaves out untouched. The reader shows that the numbers match the checksum; Validate then checks
// that they make playable levels.
bool Levels::FromJson(const std::string& text, Levels& out, std::string* error) {
    Levels read;
    read.LD.reserve(kGeneratedCount);
    std::string why;
    if (!CatalogueReader(text).Read(read, why)) {
        if (error) *error = why;
        return false;
    }
    if (std::string bad = read.Validate(); !bad.empty()) {
        if (error) *error = bad;
        return false;
    }
    out = std::move(read);
    return true;
}

// Files over kMaxFileBytes are not accepted. A missing file gets its own wording, so it can be
// told apart from an unreadable or damaged one.
bool Levels::LoadFile(const std::filesystem::path& file, Levels& out, std::string* error) {
    std::string text, why;
    if (auto st = engine::InputFile::Read(file, kMaxFileBytes, text, why);
        st != engine::InputFile::Status::Ok) {
        if (error)
            *error = "level catalogue " + engine::Printable(file.string()) + " " +
                     (st == engine::InputFile::Status::Missing ? std::string("is missing") : why);
        return false;
    }
    if (!FromJson(text, out, &why)) {
        if (error) *error = "level catalogue " + engine::Printable(file.string()) + " is damaged: " + why;
        return false;
    }
    return true;
}

// Replaces an existing file's contents; binary mode writes the line ends unchanged.
bool Levels::SaveFile(const std::filesystem::path& file, std::string* error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToJson();
    // Closing flushes the buffered text, so the test below also catches errors that appear only
    // then, as well as a failed open.
    out.close();
    if (!out) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// Looks for data/levels.bin beside the running program, then one folder up, and otherwise falls
// back to a path relative to the working directory. The fallback is returned without checking that
// it exists.
std::filesystem::path Levels::DefaultPackedFile() {
#ifdef __EMSCRIPTEN__
    return "/data/levels.bin";
#else
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (const std::filesystem::path& dir : {exe.parent_path(), exe.parent_path().parent_path()}) {
            std::filesystem::path beside = dir / "data" / "levels.bin";
            if (std::filesystem::exists(beside, ec)) return beside;
        }
    return "data/levels.bin";
#endif
}

// A non-empty HEXPILE_LEVELS wins on every platform and is returned as given, without a check that
// the file exists.
std::filesystem::path Levels::DefaultFile() {
    if (const char* env = std::getenv("HEXPILE_LEVELS"); env && env[0] != '\0') return env;
#ifdef __EMSCRIPTEN__
    return "/data/levels.json";
#else
    // The error code keeps a failed lookup from throwing; the search is then skipped and the
    // relative path is used.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Beside the game binary; test and benchmark programs sit one folder below it.
        for (const std::filesystem::path& dir : {exe.parent_path(), exe.parent_path().parent_path()}) {
            std::filesystem::path beside = dir / "data" / "levels.json";
            if (std::filesystem::exists(beside, ec)) return beside;
        }
    }
    return "data/levels.json";
#endif
}
