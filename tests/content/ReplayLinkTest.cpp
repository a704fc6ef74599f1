// Replay links: a replay file's bytes to a fragment value and back, and the bad values a link can
// carry (typed by hand, cut short by a chat app, made to unpack to gigabytes) refused in one line.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "content/ReplayLink.h"
#include "engine/storage/Deflate.h"

namespace {

std::string RefusalOf(const std::string& value) {
    try {
        content::DecodeReplayLink(value);
    } catch (const content::ReplayLinkError& e) {
        return e.what();
    }
    return "";
}

// Base64url (RFC 4648 §5, no padding) written out here: the link of packed bytes of our choosing
// (a bomb), and the check of the link's own writer.
std::string LinkOfPacked(const std::string& packed) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    std::size_t i = 0;
    for (; i + 3 <= packed.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(packed[i]) << 16 |
                           static_cast<unsigned char>(packed[i + 1]) << 8 |
                           static_cast<unsigned char>(packed[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(a[(v >> s) & 63]);
    }
    if (packed.size() - i == 1) {
        const unsigned v = static_cast<unsigned char>(packed[i]) << 16;
        out += {a[(v >> 18) & 63], a[(v >> 12) & 63]};
    } else if (packed.size() - i == 2) {
        const unsigned v =
            static_cast<unsigned char>(packed[i]) << 16 | static_cast<unsigned char>(packed[i + 1]) << 8;
        out += {a[(v >> 18) & 63], a[(v >> 12) & 63], a[(v >> 6) & 63]};
    }
    return out;
}

}  // namespace

TEST(ReplayLink, RoundTripsAnyBytesWithOnlyFragmentSafeCharacters) {
    std::mt19937 gen(3);
    std::string random(5000, '\0');
    for (char& c : random) c = static_cast<char>(gen() & 0xff);
    std::string json = R"({"format":"hexpile-replay","version":1,"events":[)";
    for (int i = 0; i < 2000; ++i)
        json += "[" + std::to_string(i * 4) + ",\"m\",270.5," + std::to_string(i % 900) + "],";
    json += "[9000,\"u\",270.5,10]]}";
    for (const std::string& bytes : {std::string("x"), std::string("ab"), std::string("abc"), random, json}) {
        const std::string value = content::EncodeReplayLink(bytes);
        EXPECT_EQ(value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        EXPECT_EQ(value, LinkOfPacked(engine::ZlibCompress(bytes)));  // base64url, no padding
        EXPECT_EQ(content::DecodeReplayLink(value), bytes);
    }
    // A replay's text is mostly repetition: its link is a fraction of the file.
    EXPECT_LT(content::EncodeReplayLink(json).size(), json.size() / 3);
}

TEST(ReplayLink, RefusesBadValuesInOneLine) {
    const std::string good = content::EncodeReplayLink(std::string(3000, 'r') + "eplay");
    std::string changed = good;
    changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
    const std::string bomb = LinkOfPacked(engine::ZlibCompress(std::string((4u << 20) + 1, ' ')));
    const struct {
        const char* name;
        std::string value;
        std::string says;
    } cases[] = {
        {"empty", "", "it is empty"},
        {"a percent sign", good.substr(0, 8) + "%41" + good.substr(8),
         "character 9 is not one of base64url's ('%')"},
        {"a plus (base64, not base64url)", "eJ+" + good.substr(3),
         "character 3 is not one of base64url's ('+')"},
        {"padding", good + "=",
         "character " + std::to_string(good.size() + 1) + " is not one of base64url's ('=')"},
        {"a space", "eJ " + good.substr(3), "character 3 is not one of base64url's (byte 32)"},
        {"one character", "e", "it is cut short (its length is not one base64url can have)"},
        {"stray low bits", "AB", "its last character is not one base64url ends with"},
        {"cut short", good.substr(0, good.size() - 8), "the compressed data is cut short"},
        {"a character changed", changed, ""},  // the exact complaint depends on where: see below
        {"not compressed (JSON in base64url)", "eyJmb3JtYXQiOjF9", "the data is not a deflate stream"},
        {"a bomb", bomb, "it unpacks to more than 4194304 bytes"},
        {"too long", std::string(content::ReplayLink::kMaxChars + 1, 'A'),
         "it is longer than 1048576 characters"},
    };
    for (const auto& c : cases) {
        const std::string said = RefusalOf(c.value);
        ASSERT_NE(said, "") << c.name;
        EXPECT_EQ(said.find('\n'), std::string::npos) << c.name;
        EXPECT_EQ(said.rfind("damaged replay link: ", 0), 0u) << said;
        if (!c.says.empty()) {
            EXPECT_EQ(said, "damaged replay link: " + c.says) << c.name;
        }
    }
}

TEST(ReplayLink, WillNotWriteALinkPastItsCaps) {
    EXPECT_THROW(content::EncodeReplayLink(std::string(content::ReplayLink::kMaxBytes + 1, 'a')),
                 content::ReplayLinkError);
    // Incompressible bytes: about 4/3 characters a byte, so a little under 800 KB is too long.
    std::mt19937 gen(5);
    std::string noise(800000, '\0');
    for (char& c : noise) c = static_cast<char>(gen() & 0xff);
    try {
        content::EncodeReplayLink(noise);
        FAIL() << "a link past its length cap was written";
    } catch (const content::ReplayLinkError& e) {
        EXPECT_NE(std::string(e.what()).find("too long for a link"), std::string::npos) << e.what();
    }
}
