// Replay links and the zlib reader under them: any text as a link value and any bytes as a zlib
// stream are read or refused in one line, never past their caps; any bytes make a link that
// reads back to them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "content/ReplayLink.h"
#include "engine/storage/Deflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const std::string file = content::DecodeReplayLink(bytes);
        FUZZ_CHECK(file.size() <= content::ReplayLink::kMaxBytes, bytes);
    } catch (const content::ReplayLinkError& e) {
        FUZZ_CHECK(OneLine(e.what()), e.what());
    }
    // The same bytes as a stream, under a small cap so a bomb shows within the fuzzer's budget.
    constexpr std::size_t kCap = 1u << 16;
    try {
        const std::string out = engine::ZlibDecompress(bytes, kCap);
        FUZZ_CHECK(out.size() <= kCap, bytes);
    } catch (const engine::InflateError& e) {
        FUZZ_CHECK(OneLine(e.what()), e.what());
    }
    const std::string link = content::EncodeReplayLink(bytes);
    FUZZ_CHECK(content::DecodeReplayLink(link) == bytes, link);
    return 0;
}
