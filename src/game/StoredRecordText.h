#pragma once

#include <string>

// The text of a stored record as the JSON reader can take it member by member. The reader gives
// up on a whole document for one number beyond double range (1e400), so one damaged member would
// cost the whole profile. Every such number outside a string is replaced by `null`, which the
// record's per-member reader then treats as a member that does not fit its type. Everything else
// is left byte for byte; `replaced` (optional) counts the numbers replaced.
std::string WithOverflowingNumbersAsNull(const std::string& text, int* replaced = nullptr);
