/*
 * Packs and unpacks zlib streams: deflate blocks between a two-byte header and an Adler-32
 * checksum. To unpack, Inflater pulls bits from BitReader, decodes them with Huffman tables and
 * appends to one string, which is also the history that back references copy from; bad input ends
 * in an InflateError. To pack, Match turns the data into literals and back references, and
 * WriteBlock counts them, fits codes to the counts and sends both through BitWriter. The two
 * directions share the base and extra-bit tables and must agree on bit order: numbers go lowest
 * bit first, Huffman codes highest bit first.
 */
#include "engine/storage/Deflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The alphabets of RFC 1951 §3.2.5: base values and extra bits of the length and distance codes.
constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
// Entry i belongs to symbol 257 + i. Entry 8 has base 11 and one extra bit, so it covers lengths
// 11 and 12.
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                         33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
// The last entry reaches 24577 + 8191 = 32768, the full window.
constexpr std::uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order the code length code's lengths are sent in.
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr int kMaxBits = 15;
constexpr std::size_t kWindow = 32768;

// Empty data gives 1, since the low sum starts there; the single byte 'a' (97) gives 98 in both
// halves.
std::uint32_t Adler32(std::string_view data) {
    std::uint32_t a = 1, b = 0;
    std::size_t i = 0;
    while (i < data.size()) {
        // 5552 bytes is the longest run whose sums cannot overflow 32 bits before the modulo.
        const std::size_t end = std::min(data.size(), i + 5552);
        for (; i < end; ++i) {
            a += static_cast<unsigned char>(data[i]);
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

// ---- Reading ----

[[noreturn]] void Fail(const std::string& what) {
    throw InflateError(what);
}

class BitReader {
  public:
    explicit BitReader(std::string_view in) : in_(in) {}

    // Takes the next n bits, the first one read ending up lowest. Bytes are loaded only when
    // needed, so fewer than 8 bits stay buffered between calls; Align and BytePos rely on that.
    // With 3 bits buffered, a request for 5 loads one byte, returns 5 bits and keeps 6. A request
    // for 0 reads nothing and returns 0, which suits codes without extra bits.
    std::uint32_t Bits(int n) {
        std::uint32_t v = bitBuf_;
        while (bitCount_ < n) {
            if (pos_ >= in_.size()) Fail("the compressed data is cut short");
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in_[pos_++])) << bitCount_;
            bitCount_ += 8;
        }
        // Shifting a 32-bit value by 32 is undefined, hence the separate case here and in the
        // return.
        bitBuf_ = n == 32 ? 0 : v >> n;
        bitCount_ -= n;
        return n == 32 ? v : v & ((1u << n) - 1);
    }
    // Drops the bits left in the current byte (stored blocks start on a byte).
    void Align() {
        // The buffered bits all come from the byte before pos_, so pos_ itself is already right.
        bitBuf_ = 0;
        bitCount_ = 0;
    }
    std::size_t BytePos() const { return pos_; }
    // Reads from pos_ and does not look at buffered bits, so the reader must stand on a byte
    // boundary. The view points into the input.
    std::string_view Take(std::size_t n) {
        if (in_.size() - pos_ < n) Fail("the compressed data is cut short");
        std::string_view s = in_.substr(pos_, n);
        pos_ += n;
        return s;
    }

  private:
    std::string_view in_;
    std::size_t pos_ = 0;
    std::uint32_t bitBuf_ = 0;
    int bitCount_ = 0;
};

// A canonical Huffman code read one bit at a time: how many codes each length has, and the
// symbols in code order.
struct Huffman {
    std::array<std::uint16_t, kMaxBits + 1> count{};
    std::vector<std::uint16_t> symbol;

    // Returns how many codes are left unused: 0 for a complete code, more for an incomplete
    // one; -1 for an over-subscribed set of lengths (no prefix code has them).
    int Build(const std::uint8_t* lengths, int n) {
        count.fill(0);
        for (int i = 0; i < n; ++i) ++count[lengths[i]];
        // Counts the free codes: each further bit doubles them and each code of that length takes
        // one. Lengths 1, 2, 2 leave 1 after the first bit and 0 after the second, a complete
        // code.
        int left = 1;
        for (int len = 1; len <= kMaxBits; ++len) {
            left <<= 1;
            left -= count[len];
            if (left < 0) return -1;
        }
        // offset[len] is where the symbols of that length start in `symbol`. Lengths {2, 1, 2}
        // give the order {1, 0, 2}: shorter codes first, then by symbol number. The extra slot
        // takes the write to offset[len + 1] at the longest length.
        std::array<std::uint16_t, kMaxBits + 2> offset{};
        for (int len = 1; len <= kMaxBits; ++len) offset[len + 1] = offset[len] + count[len];
        symbol.assign(static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n; ++i)
            if (lengths[i]) symbol[offset[lengths[i]]++] = static_cast<std::uint16_t>(i);
        count[0] = 0;
        return left;
    }
    // Counts the symbols that have a code, which tells an empty set from a set with a single code.
    int used() const {
        int n = 0;
        for (int len = 1; len <= kMaxBits; ++len) n += count[len];
        return n;
    }

    // `first` is the lowest code of the current length and `index` its place in `symbol`. With
    // lengths {2, 1, 2}, the bits 1, 1 give code 1 at length 1, not below 0 + 1, so first becomes
    // 2 and index 1; at length 2 the code is 3, and symbol[1 + (3 - 2)] is 2.
    int Decode(BitReader& in) const {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= kMaxBits; ++len) {
            code |= static_cast<int>(in.Bits(1));
            const int n = count[len];
            if (code - n < first) return symbol[static_cast<std::size_t>(index + (code - first))];
            index += n;
            first += n;
            first <<= 1;
            code <<= 1;
        }
        // Reached when 15 bits match nothing, which takes an incomplete code.
        Fail("the compressed data holds a code its block does not define");
    }
};

// A set of lengths for literals/lengths or distances must be a complete code; the one exception
// deflate allows is a single code of one bit (a block that uses one symbol).
void BuildOrFail(Huffman& h, const std::uint8_t* lengths, int n, const char* what) {
    // An empty set fails here too, as incomplete; Dynamic handles distances that are all zero
    // before it gets this far.
    const int left = h.Build(lengths, n);
    if (left < 0) Fail(std::string("the ") + what + " code lengths are over-subscribed");
    if (left > 0 && !(h.used() == 1 && h.count[1] == 1))
        Fail(std::string("the ") + what + " code lengths are incomplete");
}

// Unpacks one run of deflate blocks. The output string lives across blocks, so a block may refer
// back into earlier ones. Run moves the string out and is meant to be called once.
class Inflater {
  public:
    Inflater(std::string_view in, std::size_t maxOutput) : in_(in), max_(maxOutput) {}

    std::string Run() {
        bool last = false;
        while (!last) {
            // Each block starts with a last-block flag and a two-bit type.
            last = in_.Bits(1) != 0;
            switch (in_.Bits(2)) {
                case 0:
                    Stored();
                    break;
                case 1:
                    Fixed();
                    break;
                case 2:
                    Dynamic();
                    break;
                default:
                    Fail("the compressed data holds a block of an unknown type");
            }
        }
        in_.Align();
        return std::move(out_);
    }
    // Counted from the start of the view given to the constructor. After Run it is the first byte
    // behind the last block, as a partly used byte counts as read.
    std::size_t BytePos() const { return in_.BytePos(); }

  private:
    void Put(char c) {
        if (out_.size() >= max_) TooLarge();
        out_.push_back(c);
    }
    [[noreturn]] void TooLarge() const { Fail("it unpacks to more than " + std::to_string(max_) + " bytes"); }

    void Stored() {
        in_.Align();
        const std::uint32_t len = in_.Bits(16);
        const std::uint32_t nlen = in_.Bits(16);
        // The second number is the first with its 16 bits flipped: length 5 (0x0005) comes with
        // 0xfffa.
        if ((len ^ 0xffffu) != nlen) Fail("a stored block's length does not match its check");
        // Compares with the room left instead of adding to the size; the output never exceeds
        // max_, so the subtraction cannot wrap.
        if (max_ - out_.size() < len) TooLarge();
        // The two 16-bit reads after Align used up exactly four bytes, so no bits are buffered and
        // Take starts at the right place.
        out_.append(in_.Take(len));
    }

    void Fixed() {
        // The fixed tables are the same for every block, so the first fixed block builds them and
        // later ones reuse them.
        if (fixedLit_.symbol.empty()) {
            std::uint8_t lengths[288 + 30];
            for (int i = 0; i < 144; ++i) lengths[i] = 8;
            for (int i = 144; i < 256; ++i) lengths[i] = 9;
            for (int i = 256; i < 280; ++i) lengths[i] = 7;
            for (int i = 280; i < 288; ++i) lengths[i] = 8;
            for (int i = 0; i < 30; ++i) lengths[288 + i] = 5;
            // Symbols 286 and 287 are needed to make the code complete, though they stand for no
            // length; Codes rejects them if they turn up.
            fixedLit_.Build(lengths, 288);
            fixedDist_.Build(lengths + 288, 30);  // incomplete (30 of 32 codes), as the format has it
        }
        Codes(fixedLit_, fixedDist_);
    }

    void Dynamic() {
        const int nlen = static_cast<int>(in_.Bits(5)) + 257;
        const int ndist = static_cast<int>(in_.Bits(5)) + 1;
        const int ncode = static_cast<int>(in_.Bits(4)) + 4;
        // The 5-bit counts could reach 288 and 32, past the tables and past the `lengths` array
        // below.
        if (nlen > 286 || ndist > 30) Fail("a block declares more codes than deflate has");
        // Used twice: first for the 19 code length lengths, where those not sent stay 0, then for
        // the real lengths. The reuse works because Build copies what it needs into codeLen.
        std::uint8_t lengths[286 + 30] = {};
        for (int i = 0; i < ncode; ++i) lengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(in_.Bits(3));
        Huffman codeLen;
        if (codeLen.Build(lengths, 19) != 0) Fail("a block's code length code is not a complete code");
        int i = 0;
        // Literal and distance lengths form one sequence, so a repeat may run from the first set
        // into the second.
        while (i < nlen + ndist) {
            const int sym = codeLen.Decode(in_);
            if (sym < 16) {
                lengths[i++] = static_cast<std::uint8_t>(sym);
                continue;
            }
            std::uint8_t value = 0;
            int repeat = 0;
            if (sym == 16) {
                if (i == 0) Fail("a block repeats a code length before the first");
                value = lengths[i - 1];
                repeat = 3 + static_cast<int>(in_.Bits(2));
            } else if (sym == 17) {
                // `value` stays 0 for symbols 17 and 18: they stand for runs of 3 to 10 and 11 to
                // 138 zeros.
                repeat = 3 + static_cast<int>(in_.Bits(3));
            } else {
                repeat = 11 + static_cast<int>(in_.Bits(7));
            }
            // Checked before the writes, which keeps i inside the array.
            if (i + repeat > nlen + ndist) Fail("a block's code lengths run past their count");
            while (repeat--) lengths[i++] = value;
        }
        // Codes returns only on symbol 256, so a block without it could never end properly. The
        // index is valid because nlen is at least 257.
        if (lengths[256] == 0) Fail("a block has no end-of-block code");
        Huffman lit, dist;
        BuildOrFail(lit, lengths, nlen, "literal/length");
        // A block of literals only may send no distance code at all.
        const bool noDistances =
            std::all_of(lengths + nlen, lengths + nlen + ndist, [](auto l) { return l == 0; });
        // Build leaves an empty table here, and Codes refuses a length symbol when it finds that
        // used() is 0.
        if (noDistances)
            dist.Build(lengths + nlen, ndist);
        else
            BuildOrFail(dist, lengths + nlen, ndist, "distance");
        Codes(lit, dist);
    }

    // Decodes symbols until the end-of-block symbol: below 256 is a literal byte, above it a
    // length that a distance must follow. The order of reads is fixed by the stream: length
    // symbol, its extra bits, distance symbol, its extra bits.
    void Codes(const Huffman& lit, const Huffman& dist) {
        for (;;) {
            int sym = lit.Decode(in_);
            if (sym < 256) {
                Put(static_cast<char>(sym));
                continue;
            }
            if (sym == 256) return;
            sym -= 257;
            if (sym >= 29) Fail("the compressed data holds a length code deflate does not have");
            const std::size_t len = kLengthBase[sym] + in_.Bits(kLengthExtra[sym]);
            if (dist.used() == 0) Fail("the compressed data holds a distance its block does not define");
            const int dsym = dist.Decode(in_);
            if (dsym >= 30) Fail("the compressed data holds a distance code deflate does not have");
            const std::size_t back = kDistBase[dsym] + in_.Bits(kDistExtra[dsym]);
            // Measured against all output so far, not just this block's. Without it `from` would
            // wrap below zero.
            if (back > out_.size()) Fail("the compressed data refers back before its start");
            if (max_ - out_.size() < len) TooLarge();
            const std::size_t from = out_.size() - back;
            // Goes byte by byte because the source may include bytes this same copy writes: after
            // "a", distance 1 and length 5 give "aaaaaa".
            for (std::size_t k = 0; k < len; ++k) out_.push_back(out_[from + k]);  // may overlap itself
        }
    }

    BitReader in_;
    std::size_t max_;
    std::string out_;
    Huffman fixedLit_, fixedDist_;
};

// ---- Writing ----

class BitWriter {
  public:
    // `bits` must have nothing set above its low n bits, or it would spill into what follows.
    // Fewer than 8 bits wait between calls, so the 64-bit buffer has ample room.
    void Put(std::uint32_t bits, int n) {
        buf_ |= static_cast<std::uint64_t>(bits) << count_;
        count_ += n;
        while (count_ >= 8) {
            out_.push_back(static_cast<char>(buf_ & 0xff));
            buf_ >>= 8;
            count_ -= 8;
        }
    }
    std::string Finish() {
        // Pads the last byte with zero bits, so whatever is appended next starts on a byte.
        if (count_ > 0) out_.push_back(static_cast<char>(buf_ & 0xff));
        buf_ = 0;
        count_ = 0;
        return std::move(out_);
    }
    std::string& bytes() { return out_; }

  private:
    std::string out_;
    std::uint64_t buf_ = 0;
    int count_ = 0;
};

// Code lengths of at most `maxBits` for the given frequencies: a Huffman tree, and while it is
// too deep the frequencies are halved (rounding up, so no used symbol drops out) and it is
// built again. At least two symbols get a code, so every code is complete.
std::vector<std::uint8_t> CodeLengths(std::vector<std::uint32_t> freq, int maxBits) {
    const std::size_t n = freq.size();
    int used = 0;
    for (std::uint32_t f : freq) used += f > 0;
    // Gives the lowest unused symbols a count of 1. A block without matches thus gets two one-bit
    // distance codes, for symbols 0 and 1.
    for (std::size_t i = 0; used < 2 && i < n; ++i)
        if (!freq[i]) {
            freq[i] = 1;
            ++used;
        }
    std::vector<std::uint8_t> lengths(n, 0);
    for (;;) {
        // Nodes: leaves 0..n-1, inner nodes after; parent links give each leaf's depth.
        std::vector<int> parent(2 * n, -1);
        using Item = std::pair<std::uint64_t, int>;
        // Smallest weight on top; equal weights are ordered by node number, so the same counts
        // always give the same lengths.
        std::priority_queue<Item, std::vector<Item>, std::greater<>> heap;
        for (std::size_t i = 0; i < n; ++i)
            if (freq[i]) heap.emplace(freq[i], static_cast<int>(i));
        int next = static_cast<int>(n);
        // Joins the two lightest nodes until one is left. Counts {5, 1, 1} join symbols 1 and 2
        // into node 3 of weight 2, then that with symbol 0 into node 4, giving lengths 1, 2, 2.
        while (heap.size() > 1) {
            const Item a = heap.top();
            heap.pop();
            const Item b = heap.top();
            heap.pop();
            parent[static_cast<std::size_t>(a.second)] = next;
            parent[static_cast<std::size_t>(b.second)] = next;
            heap.emplace(a.first + b.first, next++);
        }
        int deepest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!freq[i]) continue;
            int depth = 0;
            for (int p = parent[i]; p >= 0; p = parent[static_cast<std::size_t>(p)]) ++depth;
            // The cap only keeps the value within a byte; a tree that deep is over maxBits and
            // gets rebuilt.
            lengths[i] = static_cast<std::uint8_t>(std::min(depth, 255));
            deepest = std::max(deepest, depth);
        }
        if (deepest <= maxBits) return lengths;
        // Halving flattens the counts, so the loop ends: at worst all used counts become 1, and
        // 286 equal counts need only 9 bits, 19 only 5.
        for (std::uint32_t& f : freq)
            if (f) f = (f + 1) / 2;
    }
}

// Canonical codes for the lengths (RFC 1951 §3.2.2), bit-reversed as the stream sends them.
std::vector<std::uint16_t> Codes(const std::vector<std::uint8_t>& lengths) {
    std::array<std::uint16_t, kMaxBits + 2> count{}, next{};
    for (std::uint8_t l : lengths) ++count[l];
    count[0] = 0;
    int code = 0;
    for (int bits = 1; bits <= kMaxBits; ++bits) {
        // Each length starts just after the last shorter code, with a zero bit added. Lengths {2,
        // 1, 2} start at 0 for one bit and at (0 + 1) << 1 = 2 for two, so the codes are 10, 0 and
        // 11, the same that Huffman::Decode expects.
        code = (code + count[bits - 1]) << 1;
        next[bits] = static_cast<std::uint16_t>(code);
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const int len = lengths[i];
        if (!len) continue;
        const unsigned c = next[len]++;
        unsigned r = 0;
        // BitWriter sends the lowest bit first but a decoder needs a code's highest bit first, so
        // 110 is stored as 011.
        for (int b = 0; b < len; ++b) r |= ((c >> b) & 1u) << (len - 1 - b);
        codes[i] = static_cast<std::uint16_t>(r);
    }
    return codes;
}

// One LZ77 symbol: a literal (dist 0) or a match of `len` bytes `dist` back.
struct Token {
    std::uint16_t len;  // the literal's byte when dist is 0
    std::uint16_t dist;
};

// Index of the last base not above len, which must be at least 3 for the search to stop. Starting
// from the top gives 258 its own code 28 instead of code 27 with extra bits.
int LengthCode(int len) {
    int c = 28;
    while (kLengthBase[c] > len) --c;
    return c;
}
// The same search for distances, from 1 up: distance 6 gives code 4, whose base is 5.
int DistCode(int dist) {
    int c = 29;
    while (kDistBase[c] > dist) --c;
    return c;
}

// Finds repeats through hash chains: `head` holds the newest position for each hash of three
// bytes, and `prev` links each position to the one before it with the same hash. `prev` is a ring
// over the window, so old links get overwritten; -1 ends a chain.
std::vector<Token> Match(std::string_view data) {
    constexpr int kHashBits = 15;
    constexpr int kMaxChain = 128;
    constexpr int kMinMatch = 3, kMaxMatch = 258;
    const std::size_t n = data.size();
    const auto* d = reinterpret_cast<const unsigned char*>(data.data());
    std::vector<std::int64_t> head(1u << kHashBits, -1), prev(kWindow, -1);
    // Reads three bytes from i, so callers first check that they exist. Different bytes may share
    // a hash; that only costs time, since `longest` compares the bytes themselves.
    auto hash = [&](std::size_t i) {
        return ((static_cast<std::uint32_t>(d[i]) << 16 | static_cast<std::uint32_t>(d[i + 1]) << 8 |
                 d[i + 2]) *
                2654435761u) >>
               (32 - kHashBits);
    };
    auto insert = [&](std::size_t i) {
        if (i + kMinMatch > n) return;
        const std::uint32_t h = hash(i);
        prev[i % kWindow] = head[h];
        head[h] = static_cast<std::int64_t>(i);
    };
    // Returns the longest match found for position i, or 0 when there is none of at least three
    // bytes; bestDist means something only in the first case. Position i must not be inserted yet,
    // or it would find itself at distance 0.
    auto longest = [&](std::size_t i, int& bestDist) {
        int best = 0;
        if (i + kMinMatch > n) return best;
        const int limit = static_cast<int>(std::min<std::size_t>(kMaxMatch, n - i));
        std::int64_t cand = head[hash(i)];
        for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
            const std::size_t c = static_cast<std::size_t>(cand);
            // Chains run from new to old, so everything further along is out of reach as well.
            if (i - c > kWindow - 1) break;
            // Only a candidate that also agrees at offset `best` can beat the current match, so
            // one comparison skips most of the hopeless ones. `best` is below `limit` here, which
            // keeps the index in range.
            if (d[c + static_cast<std::size_t>(best)] == d[i + static_cast<std::size_t>(best)]) {
                int len = 0;
                // The candidate may run past i into the bytes being matched; the byte-by-byte copy
                // when unpacking reproduces that.
                while (len < limit &&
                       d[c + static_cast<std::size_t>(len)] == d[i + static_cast<std::size_t>(len)])
                    ++len;
                if (len > best) {
                    best = len;
                    bestDist = static_cast<int>(i - c);
                    if (len == limit) break;
                }
            }
            const std::int64_t p = prev[c % kWindow];
            if (p >= cand) break;  // the slot was reused by a newer position
            cand = p;
        }
        return best >= kMinMatch ? best : 0;
    };
    std::vector<Token> out;
    out.reserve(n / 3 + 16);
    std::size_t i = 0;
    while (i < n) {
        int dist = 0;
        const int len = longest(i, dist);
        if (len > 0 && i + 1 < n) {
            // One step of lazy matching: a longer match at the next byte wins over this one.
            insert(i);
            int dist2 = 0;
            // In "abcXbcdeYabcde" the second "abc" matches 3 bytes, but "bcde" one byte later
            // matches 4, so 'a' goes out as a literal and the longer match is taken up on the next
            // round.
            const int len2 = longest(i + 1, dist2);
            if (len2 > len) {
                out.push_back({d[i], 0});
                ++i;
                continue;
            }
            out.push_back({static_cast<std::uint16_t>(len), static_cast<std::uint16_t>(dist)});
            // Positions inside the match are entered too, so later matches can start there. It
            // begins at 1 because i went in before the second search.
            for (std::size_t k = 1; k < static_cast<std::size_t>(len); ++k) insert(i + k);
            i += static_cast<std::size_t>(len);
            continue;
        }
        insert(i);
        if (len > 0) {
            out.push_back({static_cast<std::uint16_t>(len), static_cast<std::uint16_t>(dist)});
            i += static_cast<std::size_t>(len);
        } else {
            out.push_back({d[i], 0});
            ++i;
        }
    }
    return out;
}

// One block with its own codes (BTYPE 2) for tokens [begin, end).
void WriteBlock(BitWriter& w, const Token* begin, const Token* end, bool last) {
    std::vector<std::uint32_t> litFreq(286, 0), distFreq(30, 0);
    for (const Token* t = begin; t != end; ++t) {
        if (t->dist == 0) {
            ++litFreq[t->len];
        } else {
            ++litFreq[257 + static_cast<std::size_t>(LengthCode(t->len))];
            ++distFreq[static_cast<std::size_t>(DistCode(t->dist))];
        }
    }
    // The end-of-block symbol is sent once per block and needs a code, even in a block without
    // tokens.
    litFreq[256] = 1;
    const std::vector<std::uint8_t> litLen = CodeLengths(litFreq, kMaxBits);
    const std::vector<std::uint8_t> distLen = CodeLengths(distFreq, kMaxBits);
    const std::vector<std::uint16_t> litCode = Codes(litLen), distCode = Codes(distLen);
    // Trailing symbols without a code are not sent. The lower bounds 257 and 1 match the offsets
    // taken off in the header fields.
    int nlit = 286, ndist = 30;
    while (nlit > 257 && !litLen[static_cast<std::size_t>(nlit - 1)]) --nlit;
    while (ndist > 1 && !distLen[static_cast<std::size_t>(ndist - 1)]) --ndist;

    // The code lengths, run-length coded with symbols 16 (repeat the last 3-6 times), 17 (3-10
    // zeros) and 18 (11-138 zeros); each item is a symbol and its extra bits.
    std::vector<std::uint8_t> all(litLen.begin(), litLen.begin() + nlit);
    all.insert(all.end(), distLen.begin(), distLen.begin() + ndist);
    struct Item {
        std::uint8_t sym, extra;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < all.size();) {
        std::size_t run = 1;
        while (i + run < all.size() && all[i + run] == all[i]) ++run;
        // 200 zeros become symbol 18 for 138 of them (extra 127) and again for the other 62 (extra
        // 51). One or two zeros are sent as they are.
        if (all[i] == 0 && run >= 3) {
            const std::size_t r = std::min<std::size_t>(run, 138);
            items.push_back(r >= 11 ? Item{18, static_cast<std::uint8_t>(r - 11)}
                                    : Item{17, static_cast<std::uint8_t>(r - 3)});
            i += r;
        } else if (all[i] != 0 && run >= 4) {
            items.push_back({all[i], 0});
            // The first length is sent itself and the repeat needs at least three more, hence the
            // run of 4. Eight 5s become a 5, a repeat of 6 and one more 5.
            const std::size_t r = std::min<std::size_t>(run - 1, 6);
            items.push_back({16, static_cast<std::uint8_t>(r - 3)});
            i += 1 + r;
        } else {
            items.push_back({all[i], 0});
            ++i;
        }
    }
    std::vector<std::uint32_t> clFreq(19, 0);
    for (const Item& it : items) ++clFreq[it.sym];
    // At most 7 bits, because each of these lengths is sent in a 3-bit field.
    const std::vector<std::uint8_t> clLen = CodeLengths(clFreq, 7);
    const std::vector<std::uint16_t> clCode = Codes(clLen);
    // Trims from the end of the sending order, where the seldom used lengths stand; the 4-bit
    // count is stored less 4.
    int ncl = 19;
    while (ncl > 4 && !clLen[kCodeLengthOrder[ncl - 1]]) --ncl;

    // The order from here on mirrors what Run and Dynamic read: last flag, type, three counts,
    // code length lengths, then the coded lengths.
    w.Put(last ? 1 : 0, 1);
    w.Put(2, 2);
    w.Put(static_cast<std::uint32_t>(nlit - 257), 5);
    w.Put(static_cast<std::uint32_t>(ndist - 1), 5);
    w.Put(static_cast<std::uint32_t>(ncl - 4), 4);
    for (int i = 0; i < ncl; ++i) w.Put(clLen[kCodeLengthOrder[i]], 3);
    for (const Item& it : items) {
        w.Put(clCode[it.sym], clLen[it.sym]);
        if (it.sym == 16) w.Put(it.extra, 2);
        if (it.sym == 17) w.Put(it.extra, 3);
        if (it.sym == 18) w.Put(it.extra, 7);
    }
    for (const Token* t = begin; t != end; ++t) {
        if (t->dist == 0) {
            w.Put(litCode[t->len], litLen[t->len]);
            continue;
        }
        // Length 20 at distance 100 is sent as symbol 269 (base 19) with 1 in two extra bits, then
        // distance symbol 13 (base 97) with 3 in five.
        const int lc = LengthCode(t->len);
        w.Put(litCode[257 + static_cast<std::size_t>(lc)], litLen[257 + static_cast<std::size_t>(lc)]);
        w.Put(static_cast<std::uint32_t>(t->len - kLengthBase[lc]), kLengthExtra[lc]);
        const int dc = DistCode(t->dist);
        w.Put(distCode[static_cast<std::size_t>(dc)], distLen[static_cast<std::size_t>(dc)]);
        w.Put(static_cast<std::uint32_t>(t->dist - kDistBase[dc]), kDistExtra[dc]);
    }
    w.Put(litCode[256], litLen[256]);
}

}  // namespace

std::string ZlibCompress(std::string_view data) {
    BitWriter w;
    // CMF: deflate with a 32 KiB window; FLG: no dictionary, the check bits making CMF*256+FLG a
    // multiple of 31, level "default".
    w.Put(0x78, 8);
    // 0x78 * 256 + 0x9c is 30876, which is 31 * 996.
    w.Put(0x9c, 8);
    const std::vector<Token> tokens = Match(data);
    // Blocks of at most 64 Ki symbols, each with codes fitted to its part of the data.
    constexpr std::size_t kBlock = 65536;
    std::size_t at = 0;
    // Runs at least once, so empty data still gets a last block holding just its end symbol.
    do {
        const std::size_t end = std::min(tokens.size(), at + kBlock);
        WriteBlock(w, tokens.data() + at, tokens.data() + end, end == tokens.size());
        at = end;
    } while (at < tokens.size());
    std::string out = w.Finish();
    const std::uint32_t adler = Adler32(data);
    // The checksum covers the unpacked data and goes out highest byte first, unlike the numbers
    // inside the blocks.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((adler >> shift) & 0xff));
    return out;
}

// Accepts exactly one complete stream and throws InflateError for anything else, including output
// above maxOutput; it never returns part of the data.
std::string ZlibDecompress(std::string_view stream, std::size_t maxOutput) {
    if (stream.size() < 2 + 4)
        Fail(stream.empty() ? "there is no compressed data" : "the compressed data is cut short");
    const auto cmf = static_cast<unsigned char>(stream[0]), flg = static_cast<unsigned char>(stream[1]);
    // The low half names the method, 8 for deflate; the high half gives the window size, and 7
    // means 32 KiB, the largest allowed.
    if ((cmf & 0x0f) != 8 || (cmf >> 4) > 7) Fail("the data is not a deflate stream");
    if ((cmf * 256u + flg) % 31 != 0) Fail("the stream's header check does not match");
    if (flg & 0x20) Fail("the stream asks for a preset dictionary");
    Inflater inflater(stream.substr(2), maxOutput);
    std::string out = inflater.Run();
    // The inflater started behind the header, so its position is shifted by those two bytes.
    const std::size_t end = 2 + inflater.BytePos();
    if (stream.size() - end < 4) Fail("the compressed data is cut short");
    std::uint32_t want = 0;
    for (std::size_t i = 0; i < 4; ++i) want = want << 8 | static_cast<unsigned char>(stream[end + i]);
    if (want != Adler32(out)) Fail("the unpacked data does not match its checksum");
    if (stream.size() != end + 4) Fail("there are bytes after the end of the compressed data");
    return out;
}

}  // namespace engine
