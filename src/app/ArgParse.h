#pragma once

#include <string>

// Strict parsing of command-line values shared by the verbs: the whole text must be the number,
// and it must lie in [lo, hi]; nothing is written on failure.
namespace app {

bool ParseInt(const std::string& text, long long lo, long long hi, long long& out);
// "WxH" with both sides in [lo, hi].
bool ParseSize(const std::string& text, int lo, int hi, int& w, int& h);

}  // namespace app
