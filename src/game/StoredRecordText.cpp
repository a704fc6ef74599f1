#include "game/StoredRecordText.h"

#include <cmath>
#include <cstdlib>

namespace {

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the JSON number token starting at `i` (a '-' or a digit), by the grammar's shape.
std::size_t NumberEnd(const std::string& s, std::size_t i) {
    if (i < s.size() && s[i] == '-') ++i;
    while (i < s.size() && Digit(s[i])) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && Digit(s[i])) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        while (i < s.size() && Digit(s[i])) ++i;
    }
    return i;
}

}  // namespace

std::string WithOverflowingNumbersAsNull(const std::string& text, int* replaced) {
    std::string out;
    out.reserve(text.size());
    int count = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) {
                out += text[i + 1];
                i += 2;
                continue;
            }
            if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        if (c == '-' || Digit(c)) {
            const std::size_t end = NumberEnd(text, i);
            const std::string token = text.substr(i, end - i);
            // strtod gives HUGE_VAL for a finite-looking number beyond double range; a malformed
            // token is left for the JSON reader to refuse.
            const double v = std::strtod(token.c_str(), nullptr);
            if (end > i && !std::isfinite(v)) {
                out += "null";
                ++count;
            } else {
                out += token;
            }
            i = end > i ? end : i + 1;
            continue;
        }
        out += c;
        ++i;
    }
    if (replaced) *replaced = count;
    return out;
}
