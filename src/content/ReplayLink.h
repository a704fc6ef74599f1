#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// A replay as a link: the replay file's bytes, zlib-compressed and written in base64url (RFC 4648
// §5, no padding), as the value of a URL fragment (`#replay=<value>`). A fragment never reaches
// a server, so a shared link sends the replay to no one but the page that opens it. A link is
// outside input: DecodeReplayLink reads it bounded and says in one line what is wrong with a bad
// one; what it gives back is a replay file's text, for ParseReplay's own checks.
namespace content {

class ReplayLinkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ReplayLink {
    // The fragment key the page reads (`#replay=...`).
    static constexpr std::string_view kFragmentKey = "replay";
    // The longest value read or written: well inside what browsers keep of a URL (Chromium 2 MiB).
    static constexpr std::size_t kMaxChars = 1u << 20;
    // What so many characters hold.
    static constexpr std::size_t kMaxCompressed = kMaxChars / 4 * 3;
    // The unpacked replay: no larger than a replay file may be (Replay::kMaxBytes).
    static constexpr std::size_t kMaxBytes = 4u << 20;
};

// The link value of a replay file's bytes. Throws ReplayLinkError when the value would be longer
// than ReplayLink::kMaxChars (or the file larger than kMaxBytes).
std::string EncodeReplayLink(std::string_view replayFile);

// The replay file's bytes in a link value. Throws ReplayLinkError with one line: empty, a
// character base64url does not use, cut short, too long, not a zlib stream, unpacking to more
// than kMaxBytes, a checksum that differs.
std::string DecodeReplayLink(std::string_view value);

}  // namespace content
