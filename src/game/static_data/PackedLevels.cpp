/*
 * Turns a level table into one compact byte string and gets single levels back out of it, from a
 * file or from memory. Pack writes a header, a table of record lengths and the records;
 * ParseHeader checks the first two and turns the lengths into running offsets, by which
 * RecordBytes fetches one record. Read decodes and checks a record without keeping it, while
 * Record caches results in read_ under lock_ and falls back to level 0. No record can be located
 * before ParseHeader succeeds, so Open and FromBytes hand out an object only after that.
 */
#include "game/static_data/PackedLevels.h"

#include <fstream>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"

namespace {

constexpr char kMagic[8] = {'H', 'X', 'P', 'L', 'E', 'V', 'E', 'L'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kFixedHead = 8 + 4 + 4 + 4;  // magic, version, count, score count
constexpr std::uint32_t kMaxScores = 64;

// Passing an earlier result as h continues the hash as if the two pieces were joined. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended where char is signed, which
// would change the stored checks between platforms.
std::uint32_t Fnv(const char* p, std::size_t n, std::uint32_t h = 2166136261u) {
    for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(p[i]);
        h *= 16777619u;
    }
    return h;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The caller makes sure four bytes exist at `at`. Without the step through unsigned char, a byte
// such as 0xFF could widen to a negative number and set all the higher bits.
std::uint32_t GetU32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

// Two bytes a record: with the record checks (ValidateLevelRecord) enough to catch a changed
// byte, and the table stays small.
std::uint32_t RecordCheck(int index, const char* p, std::size_t n) {
    // Hashing the index first ties a record to its place: the same bytes under another index give
    // a different hash.
    std::string key;
    PutU32(key, static_cast<std::uint32_t>(index));
    const std::uint32_t h = Fnv(p, n, Fnv(key.data(), key.size()));
    // Folds the upper half into the lower: 0x12345678 gives 0x5678 ^ 0x1234 = 0x444C.
    return (h ^ (h >> 16)) & 0xFFFF;
}

constexpr std::size_t kCheckBytes = 2;

// `length` bytes at `offset` of the file, or a reason.
bool ReadAt(const std::filesystem::path& file, std::size_t offset, std::size_t length, std::string& out,
            std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    out.assign(length, '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(out.data(), static_cast<std::streamsize>(length));
    // A short read means the file ends early, for instance because it shrank after its size was
    // taken; the rest of out is then only zero padding.
    if (static_cast<std::size_t>(in.gcount()) != length) {
        error = "is truncated";
        return false;
    }
    return true;
}

// Sets the order in which Pack writes the five lists. Read has its own array in the same order,
// and changing only one would put cells into the wrong lists.
const std::vector<int>* Lists(const LevelData& l, int i) {
    const std::vector<int>* lists[5] = {&l.GridNumbersToLock, &l.GridNumbersForRewardedGrid,
                                        &l.GridNumbersForLockedGrid, &l.GridNumbersForStacks,
                                        &l.GridNumbersForPermanentLockedGrid};
    return lists[i];
}

}  // namespace

// The records are gathered apart from the header because their length table has to come before
// them. The shape, each list size, each cell and the whole record length get one byte, and
// ScoreToWin two, so the levels passed in must stay within those ranges.
std::string PackedLevels::Pack(const LevelTable& levels) {
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(levels.LD.size()));
    PutU32(out, static_cast<std::uint32_t>(levels.ScoreToSelect.size()));
    for (int s : levels.ScoreToSelect) PutU32(out, static_cast<std::uint32_t>(s));
    PutU32(out, Fnv(out.data(), out.size()));

    std::string records;
    std::vector<std::uint32_t> offsets;
    for (std::size_t i = 0; i < levels.LD.size(); ++i) {
        const LevelData& l = levels.LD[i];
        offsets.push_back(static_cast<std::uint32_t>(records.size()));
        std::string r;
        r += static_cast<char>(l.WhichGrid);
        // Low byte first: 300 is stored as 44 and 1, and Read rebuilds it as 44 + 1 * 256.
        r += static_cast<char>(l.ScoreToWin & 0xFF);
        r += static_cast<char>((l.ScoreToWin >> 8) & 0xFF);
        for (int f = 0; f < 5; ++f) {
            const std::vector<int>& list = *Lists(l, f);
            r += static_cast<char>(list.size());
            for (int c : list) r += static_cast<char>(c);
        }
        const std::uint32_t check = RecordCheck(static_cast<int>(i), r.data(), r.size());
        r += static_cast<char>(check & 0xFF);
        r += static_cast<char>(check >> 8);
        records += r;
    }
    // The closing offset makes each length a difference of neighbours: records of 12 and 15 bytes
    // give offsets 0, 12, 27 and table bytes 12, 15.
    offsets.push_back(static_cast<std::uint32_t>(records.size()));
    std::string table;  // the length of each record
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        table += static_cast<char>(offsets[i + 1] - offsets[i]);
    out += table;
    PutU32(out, Fnv(table.data(), table.size()));
    return out + records;
}

// `head` starts at the first byte of the file and must reach the end of the length table; it may
// run on into the records, as it does from FromBytes. After a failure scores_ and offsets_ can be
// partly filled, so the callers drop the object.
bool PackedLevels::ParseHeader(const std::string& head, std::size_t fileSize, std::string& error) {
    if (head.size() < kFixedHead || head.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) {
        error = "is not a packed level catalogue";
        return false;
    }
    if (GetU32(head, 8) != kVersion) {
        error = "has version " + std::to_string(GetU32(head, 8)) + ", not " + std::to_string(kVersion);
        return false;
    }
    const std::uint32_t count = GetU32(head, 12), scores = GetU32(head, 16);
    if (count == 0 || scores == 0 || scores > kMaxScores) {
        error = "is damaged: the header holds no levels or no winning scores";
        return false;
    }
    // With 3 scores the header takes 20 + 12 + 4 = 36 bytes; 10,000 levels add a table of 10,004,
    // so the records start at byte 10,040.
    const std::size_t headSize = kFixedHead + 4 * scores + 4;
    const std::size_t tableSize = static_cast<std::size_t>(count) + 4;
    if (head.size() < headSize + tableSize) {
        error = "is truncated";
        return false;
    }
    if (GetU32(head, headSize - 4) != Fnv(head.data(), headSize - 4)) {
        error = "is damaged: the header check does not match";
        return false;
    }
    if (GetU32(head, headSize + tableSize - 4) != Fnv(head.data() + headSize, tableSize - 4)) {
        error = "is damaged: the record table check does not match";
        return false;
    }
    scores_.clear();
    for (std::uint32_t i = 0; i < scores; ++i) {
        const std::uint32_t s = GetU32(head, kFixedHead + 4 * i);
        if (s == 0 || s > 1000000) {
            error = "is damaged: ScoreToSelect holds a winning score out of range";
            return false;
        }
        scores_.push_back(static_cast<int>(s));
    }
    // Holds count + 1 running sums; count() and the end of the last record both rely on the extra
    // entry.
    offsets_.assign(1, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto length = static_cast<unsigned char>(head[headSize + i]);
        if (length == 0) {
            error = "is damaged: record " + std::to_string(i) + " has no bytes";
            return false;
        }
        offsets_.push_back(offsets_.back() + length);
    }
    recordsStart_ = headSize + tableSize;
    // The exact match refuses a cut-off file as well as one with extra bytes at its end.
    if (recordsStart_ + offsets_.back() != fileSize) {
        error = "is damaged: its size does not match the record table";
        return false;
    }
    return true;
}

std::shared_ptr<const PackedLevels> PackedLevels::Open(const std::filesystem::path& file,
                                                       std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "level catalogue " + engine::Printable(file.string()) + " " + why;
        return nullptr;
    };
    std::error_code ec;
    const auto st = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(st)) return fail("is missing");
    if (std::filesystem::is_directory(st)) return fail("is a directory");
    if (!std::filesystem::is_regular_file(st)) return fail("is not a regular file");
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot be read");
    if (size > kMaxLevelFileBytes)
        return fail("is larger than " + std::to_string(kMaxLevelFileBytes) + " bytes");
    std::shared_ptr<PackedLevels> p(new PackedLevels());
    p->file_ = file;
    std::string fixed, head, why;
    if (!ReadAt(file, 0, std::min<std::size_t>(size, kFixedHead), fixed, why)) return fail(why);
    std::size_t wanted = size;
    if (fixed.size() == kFixedHead) {
        // These counts are not verified yet. Capping the scores at 65 bounds the read and still
        // lets ParseHeader see that there are too many; the 64-bit sum cannot wrap, and a huge
        // count is cut to the file size.
        const std::uint64_t scores = std::min<std::uint32_t>(GetU32(fixed, 16), kMaxScores + 1);
        const std::uint64_t count = GetU32(fixed, 12);
        wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, kFixedHead + 4 * scores + 4 + count + 4));
    }
    if (!ReadAt(file, 0, wanted, head, why) || !p->ParseHeader(head, size, why)) return fail(why);
    // Level 0 is cached before the object is shared, so no lock is needed here, and Record keeps
    // its fallback even if the file later becomes unreadable.
    LevelData first;
    if (!p->Read(0, first, &why)) return fail("is damaged: " + why);
    p->read_[0] = std::move(first);
    return p;
}

std::shared_ptr<const PackedLevels> PackedLevels::FromBytes(std::string bytes, std::string* error) {
    std::shared_ptr<PackedLevels> p(new PackedLevels());
    std::string why;
    // Parsing comes before the move below, which takes the contents of `bytes`. Unlike Open, this
    // does not read level 0 in advance.
    if (!p->ParseHeader(bytes, bytes.size(), why)) {
        if (error) *error = "packed level catalogue " + why;
        return nullptr;
    }
    p->bytes_ = std::move(bytes);
    return p;
}

bool PackedLevels::RecordBytes(int index, std::string& out, std::string& error) const {
    const std::size_t at = recordsStart_ + offsets_[static_cast<std::size_t>(index)];
    const std::size_t n =
        offsets_[static_cast<std::size_t>(index) + 1] - offsets_[static_cast<std::size_t>(index)];
    if (file_.empty()) {
        out = bytes_.substr(at, n);
        return true;
    }
    return ReadAt(file_, at, n, out, error);
}

// Takes no lock and leaves the cache alone, so Record can call it while holding lock_. `out` is
// assigned only after every check has passed.
bool PackedLevels::Read(int index, LevelData& out, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = "level " + std::to_string(index) + ": " + why;
        return false;
    };
    if (index < 0 || index >= count()) return fail("is outside the catalogue");
    std::string r, why;
    if (!RecordBytes(index, r, why)) return fail(why);
    // The smallest record has 10 bytes: the shape, two score bytes, five zero list sizes and the
    // check.
    if (r.size() < 3 + 5 + kCheckBytes) return fail("is truncated");
    const std::size_t end = r.size() - kCheckBytes;
    const std::uint32_t stored = static_cast<unsigned char>(r[end]) |
                                 (static_cast<std::uint32_t>(static_cast<unsigned char>(r[end + 1])) << 8);
    if (stored != RecordCheck(index, r.data(), end)) return fail("the record check does not match");
    LevelData l;
    std::size_t p = 0;
    l.WhichGrid = static_cast<unsigned char>(r[p++]);
    l.ScoreToWin = static_cast<unsigned char>(r[p]) | (static_cast<unsigned char>(r[p + 1]) << 8);
    p += 2;
    std::vector<int>* lists[5] = {&l.GridNumbersToLock, &l.GridNumbersForRewardedGrid,
                                  &l.GridNumbersForLockedGrid, &l.GridNumbersForStacks,
                                  &l.GridNumbersForPermanentLockedGrid};
    for (std::vector<int>* list : lists) {
        if (p >= end) return fail("is truncated");
        const std::size_t n = static_cast<unsigned char>(r[p++]);
        // Tested before the cells are read, so a list size cannot carry p into the check bytes or
        // past the string.
        if (p + n > end) return fail("is truncated");
        for (std::size_t k = 0; k < n; ++k) list->push_back(static_cast<unsigned char>(r[p++]));
    }
    if (p != end) return fail("has bytes after its last list");
    if (std::string bad = ValidateLevelRecord(l); !bad.empty()) return fail(bad);
    out = std::move(l);
    return true;
}

// The reference stays valid as long as this object lives, since std::map does not move its entries
// and nothing erases them. The lock is held during the file read, so two threads asking for the
// same new level do not both read it.
const LevelData& PackedLevels::Record(int index) const {
    std::lock_guard<std::mutex> guard(lock_);
    if (index < 0 || index >= count()) index = 0;
    auto it = read_.find(index);
    if (it != read_.end()) return it->second;
    LevelData l;
    std::string why;
    if (Read(index, l, &why)) return read_[index] = std::move(l);
    engine::Log::Error("Level catalogue " + file_.string() + ": " + why + "; level 0 is played instead");
    auto first = read_.find(0);
    if (first == read_.end()) {
        // Reached when level 0 is not cached, as after FromBytes, or is itself the damaged record.
        // If it still cannot be read, a default LevelData is kept so there is something to refer
        // to.
        LevelData zero;
        if (!Read(0, zero, &why)) zero = {};
        first = read_.emplace(0, std::move(zero)).first;
    }
    // Caching the copy under the damaged index is what keeps later calls from reading and logging
    // it again.
    return read_[index] = first->second;
}

bool PackedLevels::ReadAll(const std::string& bytes, LevelTable& out, std::string* error) {
    auto packed = FromBytes(bytes, error);
    if (!packed) return false;
    // Filled aside and moved out at the end, so a failure at any record leaves the caller's table
    // untouched.
    LevelTable read;
    read.ScoreToSelect = packed->scoreToSelect();
    read.LD.resize(static_cast<std::size_t>(packed->count()));
    for (int i = 0; i < packed->count(); ++i) {
        std::string why;
        if (!packed->Read(i, read.LD[static_cast<std::size_t>(i)], &why)) {
            if (error) *error = "packed level catalogue is damaged: " + why;
            return false;
        }
    }
    out = std::move(read);
    return true;
}
