/*
 * Turns a type's mangled name into its unqualified class name and caches the result for the life
 * of the program.
 */
#include "engine/core/ComponentT.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace engine {
namespace detail {

const char* ShortTypeName(const std::type_info& type) {
    static std::mutex mutex;
    static std::map<std::string, std::string> cache;  // node-based: c_str() stays valid
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(type.name());
    if (it != cache.end()) return it->second.c_str();
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw name is used instead.
    std::string full = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc; full already holds its own copy.
    std::free(demangled);
    // Drop namespaces but keep template arguments intact: cut at the last "::" outside <...>.
    int depth = 0;
    // For "engine::Box<a::B>" the cut lands at 8, and the inner "::" is ignored at depth 1,
    // leaving "Box<a::B>".
    std::size_t cut = 0;
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return cache.emplace(type.name(), full.substr(cut)).first->second.c_str();
}

}  // namespace detail
}  // namespace engine
