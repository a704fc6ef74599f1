/*
 * Checks a field list against the class layout: the spans are sorted by offset and walked from
 * `begin` to `size`, and a gap larger than alignment padding throws.
 */
#include "engine/core/Fields.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace detail {

void CheckFieldSpans(const char* typeName, FieldSpan* spans, std::size_t count, std::size_t begin,
                     std::size_t size, std::size_t align) {
    std::sort(spans, spans + count,
              [](const FieldSpan& a, const FieldSpan& b) { return a.offset < b.offset; });
    // Smallest multiple of `a` not below `n`: 5 with alignment 4 gives 8 / 4 * 4 = 8.
    auto roundUp = [](std::size_t n, std::size_t a) { return (n + a - 1) / a * a; };
    auto fail = [&](const std::string& what) {
        throw std::logic_error(std::string(typeName) + ": " + what +
                               " (every data member goes in ENGINE_FIELDS, see engine/core/Fields.h)");
    };
    std::size_t end = begin;
    const char* previous = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const FieldSpan& f = spans[i];
        // Tested before the gap check, which would otherwise report a repeated field as a missing
        // member.
        if (f.offset < end) fail(std::string("'") + f.name + "' is listed twice or overlaps another field");
        // Members follow one another with only alignment padding between them.
        if (f.offset != roundUp(end, f.align))
            fail(std::string("a member missing from the field list lies ") +
                 (previous ? std::string("after '") + previous + "'" : std::string("at the start")) +
                 ", before '" + f.name + "'");
        end = f.offset + f.size;
        previous = f.name;
    }
    // Tail padding: fields ending at 20 in a class aligned to 8 need size 24.
    if (roundUp(end, align) != size)
        fail(std::string("a member missing from the field list lies after '") + (previous ? previous : "?") +
             "'");
}

}  // namespace detail
}  // namespace engine
