/*
 * Collects JSON keys from named functions into the one "services" section of the sim dump. The
 * section's callback reads the shared list when a dump is made, so later additions and removals
 * show without further work.
 */
#include "sdk/ServicesDump.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/sim/SimRegistry.h"

namespace sdk {

namespace {

std::vector<std::pair<std::string, ServicesKeysFn>>& Entries() {
    static std::vector<std::pair<std::string, ServicesKeysFn>> entries;
    return entries;
}

void RegisterSection() {
    engine::RegisterDumpSection("services", [](engine::Engine&) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [name, fn] : Entries()) fn(out);
        // With no keys the result is null rather than an empty object.
        return out.empty() ? nlohmann::json() : out;
    });
}

}  // namespace

void RegisterServicesKeys(const std::string& name, ServicesKeysFn fn) {
    auto& entries = Entries();
    for (auto& e : entries)
        if (e.first == name) {
            // Replaced in place, so the name keeps its position in the merge order.
            e.second = std::move(fn);
            return;
        }
    entries.emplace_back(name, std::move(fn));
    RegisterSection();
}

// An unknown name changes nothing.
void UnregisterServicesKeys(const std::string& name) {
    auto& entries = Entries();
    std::erase_if(entries, [&](const auto& e) { return e.first == name; });
}

}  // namespace sdk
