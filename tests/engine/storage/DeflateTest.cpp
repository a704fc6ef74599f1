// Our zlib codec against itself and against the reference zlib (the system's, linked into this
// test only): what either writes, the other reads; and bad streams are refused in one line,
// bounded, never read past their end.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/Deflate.h"

namespace {

std::string RandomBytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen() & 0xff);
    return s;
}

// Text shaped like a replay's events: the same few words, numbers that vary.
std::string ReplayLikeText(int events) {
    std::mt19937 gen(7);
    std::string s = R"({"format":"hexpile-replay","events":[)";
    for (int i = 0; i < events; ++i) {
        if (i) s += ',';
        s += "[" + std::to_string(40 + i * 3) + ",\"" + "dmu"[gen() % 3] + "\"," +
             std::to_string(gen() % 540) + "," + std::to_string(gen() % 960) + "]";
    }
    return s + "]}";
}

struct Sample {
    const char* name;
    std::string data;
};

std::vector<Sample> Samples() {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    return {
        {"empty", ""},
        {"one byte", "x"},
        {"every byte value", all},
        {"a long run (matches overlap themselves)", std::string(100000, 'a')},
        {"random (incompressible)", RandomBytes(70000, 1)},
        {"replay-like text past the window and one block", ReplayLikeText(40000)},
        {"text then random then text", ReplayLikeText(2000) + RandomBytes(40000, 2) + ReplayLikeText(2000)},
    };
}

std::string ZlibReference(const std::string& data, int level, int strategy) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy), Z_OK);
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string ReferenceInflate(const std::string& stream, std::size_t size) {
    std::string out(size, '\0');
    uLongf n = static_cast<uLongf>(size);
    const int rc =
        uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(stream.data()),
                   static_cast<uLong>(stream.size()));
    EXPECT_EQ(rc, Z_OK);
    out.resize(n);
    return out;
}

std::string RefusalOf(const std::string& stream, std::size_t max = 1u << 20) {
    try {
        engine::ZlibDecompress(stream, max);
    } catch (const engine::InflateError& e) {
        return e.what();
    }
    return "";
}

// Writes deflate bits by hand: plain values LSB first, Huffman codes MSB first.
struct Bits {
    std::string bytes = std::string("\x78\x9c", 2);
    std::uint32_t buf = 0;
    int n = 0;
    Bits& Put(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) Bit((v >> i) & 1);
        return *this;
    }
    Bits& Code(std::uint32_t code, int len) {
        for (int i = len - 1; i >= 0; --i) Bit((code >> i) & 1);
        return *this;
    }
    void Bit(std::uint32_t b) {
        buf |= b << n;
        if (++n == 8) {
            bytes.push_back(static_cast<char>(buf));
            buf = 0;
            n = 0;
        }
    }
    std::string Done(std::uint32_t adler) {
        if (n) bytes.push_back(static_cast<char>(buf));
        for (int s = 24; s >= 0; s -= 8) bytes.push_back(static_cast<char>((adler >> s) & 0xff));
        return bytes;
    }
};

}  // namespace

TEST(Deflate, RoundTripsAndTheReferenceZlibAgrees) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        const std::string packed = engine::ZlibCompress(s.data);
        EXPECT_EQ(engine::ZlibDecompress(packed, s.data.size()), s.data);  // exactly at the cap
        EXPECT_EQ(ReferenceInflate(packed, s.data.size() + 1), s.data);
        // Every kind of block the reference writes: stored (level 0), its fast and best matching,
        // the fixed codes, Huffman only, runs only.
        for (auto [level, strategy] : {std::pair{0, Z_DEFAULT_STRATEGY},
                                       {1, Z_DEFAULT_STRATEGY},
                                       {9, Z_DEFAULT_STRATEGY},
                                       {6, Z_FIXED},
                                       {6, Z_HUFFMAN_ONLY},
                                       {6, Z_RLE}})
            EXPECT_EQ(engine::ZlibDecompress(ZlibReference(s.data, level, strategy), s.data.size()), s.data)
                << "level " << level << " strategy " << strategy;
    }
}

TEST(Deflate, CompressesAboutAsWellAsTheReference) {
    const std::string text = ReplayLikeText(3000) + std::string(5000, ' ') + ReplayLikeText(100);
    const std::size_t ours = engine::ZlibCompress(text).size();
    const std::size_t reference = ZlibReference(text, 9, Z_DEFAULT_STRATEGY).size();
    EXPECT_LT(ours, reference * 11 / 10) << "ours " << ours << ", zlib -9 " << reference;
}

TEST(Deflate, RefusesWhatUnpacksPastTheCap) {
    // A bomb: 64 MiB of zeros packs into about 64 KiB.
    const std::string bomb = ZlibReference(std::string(64u << 20, '\0'), 9, Z_DEFAULT_STRATEGY);
    EXPECT_EQ(RefusalOf(bomb, 4u << 20), "it unpacks to more than 4194304 bytes");
    // One byte past the cap, in a match, a literal and a stored block.
    const std::string data = ReplayLikeText(500);
    for (int level : {0, 9}) {
        const std::string packed = ZlibReference(data, level, Z_DEFAULT_STRATEGY);
        EXPECT_EQ(RefusalOf(packed, data.size() - 1),
                  "it unpacks to more than " + std::to_string(data.size() - 1) + " bytes")
            << level;
    }
}

TEST(Deflate, RefusesMalformedStreamsInOneLine) {
    const std::string good = engine::ZlibCompress(ReplayLikeText(200));
    std::string badAdler = good;
    badAdler.back() ^= 1;
    std::string trailing = good + "x";
    std::string badCheck = good;
    badCheck[1] ^= 1;
    std::string dictionary = "\x78\xbb";  // FDICT set, header check still right
    dictionary += good.substr(2);
    std::string notDeflate = good;
    notDeflate[0] = 0x79;  // CM 9

    // Block type 3 (reserved): BFINAL 1, BTYPE 11.
    const std::string reserved = Bits().Put(1, 1).Put(3, 2).Done(1);
    // A stored block whose length and its complement disagree.
    const std::string stored = Bits().Put(1, 1).Put(0, 2).Put(0, 5).Put(5, 16).Put(5, 16).Done(1);
    // A fixed block whose first symbol is a match (length 3, distance 1): nothing to refer to.
    const std::string backBeforeStart = Bits().Put(1, 1).Put(1, 2).Code(1, 7).Code(0, 5).Code(0, 7).Done(1);
    // A fixed block using length code 286, which deflate does not have (8-bit code 0xC6).
    const std::string badLength = Bits().Put(1, 1).Put(1, 2).Code(0x61, 8).Code(0xC6, 8).Code(0, 7).Done(1);
    // Dynamic blocks: HLIT 257, HDIST 1, HCLEN 4 + n, then code length code lengths.
    auto dynamic = [](int hclen, std::vector<int> cl) {
        Bits b;
        b.Put(1, 1).Put(2, 2).Put(0, 5).Put(0, 5).Put(static_cast<std::uint32_t>(hclen - 4), 4);
        for (int l : cl) b.Put(static_cast<std::uint32_t>(l), 3);
        return b;
    };
    // Code length code: symbols 16, 17, 18 and 0 all of length 1 -> over-subscribed.
    const std::string overSubscribed = dynamic(4, {1, 1, 1, 1}).Done(1);
    // Only symbol 18 of length 2 (incomplete).
    const std::string incomplete = dynamic(4, {0, 0, 2, 0}).Done(1);
    // Code lengths 16 and 0 (1 bit each): the first length is a repeat of nothing.
    const std::string repeatFirst = dynamic(4, {1, 0, 0, 1}).Code(1, 1).Put(0, 2).Done(1);
    // Lengths 17 and 18 (one bit each): 18 x 138 zeros runs past the 258 lengths.
    const std::string runsPast =
        dynamic(4, {0, 1, 1, 0}).Code(1, 1).Put(127, 7).Code(1, 1).Put(127, 7).Done(1);

    const struct {
        const char* name;
        std::string stream;
        const char* says;
    } cases[] = {
        {"empty", "", "there is no compressed data"},
        {"a header only", good.substr(0, 2), "the compressed data is cut short"},
        {"checksum changed", badAdler, "the unpacked data does not match its checksum"},
        {"bytes after the end", trailing, "there are bytes after the end of the compressed data"},
        {"header check wrong", badCheck, "the stream's header check does not match"},
        {"preset dictionary", dictionary, "the stream asks for a preset dictionary"},
        {"not deflate", notDeflate, "the data is not a deflate stream"},
        {"reserved block type", reserved, "the compressed data holds a block of an unknown type"},
        {"stored length check", stored, "a stored block's length does not match its check"},
        {"distance before the start", backBeforeStart, "the compressed data refers back before its start"},
        {"length code 286", badLength, "the compressed data holds a length code deflate does not have"},
        {"over-subscribed lengths", overSubscribed, "a block's code length code is not a complete code"},
        {"incomplete lengths", incomplete, "a block's code length code is not a complete code"},
        {"repeat before the first", repeatFirst, "a block repeats a code length before the first"},
        {"lengths past their count", runsPast, "a block's code lengths run past their count"},
    };
    for (const auto& c : cases) EXPECT_EQ(RefusalOf(c.stream), c.says) << c.name;
}

TEST(Deflate, EveryCutAndEveryFlippedByteIsRefusedOrExact) {
    const std::string data = ReplayLikeText(300);
    const std::string good = engine::ZlibCompress(data);
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_NE(RefusalOf(good.substr(0, n)), "") << "cut to " << n << " bytes";
    // A changed byte is refused (malformed, or the checksum), or, in the rare case that the
    // change only touches bits the format ignores, unpacks to the very same data.
    for (std::size_t i = 0; i < good.size(); ++i)
        for (int bit : {0, 5}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ (1 << bit));
            try {
                EXPECT_EQ(engine::ZlibDecompress(bad, data.size()), data) << "byte " << i;
            } catch (const engine::InflateError& e) {
                EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
            }
        }
}
