/*
 * Turns a replay file's bytes into text that fits a URL fragment, and back. Encoding checks the
 * size, compresses with zlib and writes base64url; decoding undoes the steps in reverse order,
 * with a limit before each one. The functions share no state, and damage found while decoding goes
 * through one helper, so its messages start alike.
 */
#include "content/ReplayLink.h"

#include <cstdint>

#include "content/Replay.h"
#include "engine/storage/Deflate.h"

namespace content {

// ReplayLink.h states the limit as its own number without including Replay.h, so changing only one
// of the two stops the build here.
static_assert(ReplayLink::kMaxBytes == Replay::kMaxBytes, "a link holds any replay file the reader accepts");

namespace {

// A character's position is its 6-bit value. Sextet is the inverse, so the two must change
// together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

[[noreturn]] void Bad(const std::string& what) {
    throw ReplayLinkError("damaged replay link: " + what);
}

// Gives -1 for anything else, '=', '+' and '/' included.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Example: the single byte 0x4D leaves rest = 1 and gives the values 19 and 16, so "TQ".
std::string Base64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Without the casts to unsigned char, a byte of 0x80 or more could be sign-extended and
        // spill into its neighbours' bits.
        const std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest) {
        std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        if (rest == 2) out.push_back(kAlphabet[(v >> 6) & 63]);
    }
    return out;
}

// Strict: only the 64 characters, no padding, and the unused low bits of the last character
// zero, so one replay has exactly one link.
std::string FromBase64Url(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int v = Sextet(text[i]);
        if (v < 0) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            Bad("character " + std::to_string(i + 1) + " is not one of base64url's (" +
                (c >= 0x21 && c < 0x7f ? std::string("'") + static_cast<char>(c) + "'"
                                       : "byte " + std::to_string(c)) +
                ")");
        }
        // Old bits are not cleared from acc: they shift out at the top, and only the low `bits`
        // are still to be written.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    // A remainder of one character carries 6 bits, less than a byte.
    if (text.size() % 4 == 1) Bad("it is cut short (its length is not one base64url can have)");
    // "TR" also holds 0x4D, but its last value, 17, leaves 0001 in the four spare bits, so it is
    // refused.
    if (bits && (acc & ((1u << bits) - 1))) Bad("its last character is not one base64url ends with");
    return out;
}

}  // namespace

std::string EncodeReplayLink(std::string_view replayFile) {
    if (replayFile.size() > ReplayLink::kMaxBytes)
        throw ReplayLinkError("the replay is too large for a link (more than " +
                              std::to_string(ReplayLink::kMaxBytes >> 20) + " MiB)");
    std::string value = Base64Url(engine::ZlibCompress(replayFile));
    if (value.size() > ReplayLink::kMaxChars)
        throw ReplayLinkError("the replay is too long for a link (" + std::to_string(value.size()) +
                              " characters; at most " + std::to_string(ReplayLink::kMaxChars) + ")");
    return value;
}

std::string DecodeReplayLink(std::string_view value) {
    if (value.empty()) Bad("it is empty");
    if (value.size() > ReplayLink::kMaxChars)
        Bad("it is longer than " + std::to_string(ReplayLink::kMaxChars) + " characters");
    const std::string packed = FromBase64Url(value);
    try {
        // The limit bounds the output too, since a short link can unpack to far more than its own
        // length.
        return engine::ZlibDecompress(packed, ReplayLink::kMaxBytes);
    } catch (const engine::InflateError& e) {
        Bad(e.what());
    }
}

}  // namespace content
