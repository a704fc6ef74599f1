#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// zlib streams (RFC 1950 around RFC 1951 deflate), written and read by our own small codec: the
// browser build has no zlib of its own, and both builds must read what either writes. The
// reader is for outside input: it is bounded (it stops at `maxOutput` bytes, never allocates
// more) and refuses anything that is not one whole, well-formed stream with a matching Adler-32.
namespace engine {

class InflateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Compresses `data` (LZ77 with hash chains, one Huffman block of codes fitted to the data).
std::string ZlibCompress(std::string_view data);

// Decompresses one zlib stream that makes at most `maxOutput` bytes. Throws InflateError with one
// line (bad header, a malformed block, cut short, too large, a checksum that differs, bytes
// after the end).
std::string ZlibDecompress(std::string_view stream, std::size_t maxOutput);

}  // namespace engine
