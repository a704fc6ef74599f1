/*
 * Turns argument text into range-checked integers: ParseSize splits at the first 'x', passes both
 * halves to ParseInt and writes w and h only once both are accepted.
 */
#include "app/ArgParse.h"

#include <cerrno>
#include <cstdlib>

namespace app {

bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Overflow shows only in errno, hence the reset above; "12a" stops at 'a' and fails.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseSize(const std::string& text, int lo, int hi, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), lo, hi, a) || !ParseInt(text.substr(x + 1), lo, hi, b)) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace app
