#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from outside input (a name in a file) as it may stand in a one-line message: a newline and
// other control bytes are shown escaped, so the message stays one line.
inline std::string Printable(std::string_view s) {
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (u < 0x20 || u == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
