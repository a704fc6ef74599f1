/*
 * Keeps process-wide lists of named callbacks, one list per kind, behind thin register, unregister
 * and lookup functions. Each list has its own mutex, held only while entries are changed or
 * copied. Lookups hand out copies, so callers run callbacks without the lock, and a copy taken
 * earlier can still be called after its name is unregistered.
 */
#include "engine/sim/SimRegistry.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// A vector searched linearly rather than a map, because snapshots must come out in registration
// order.
template <typename Fn>
struct NamedList {
    std::mutex mutex;
    std::vector<std::pair<std::string, Fn>> entries;

    void Put(const std::string& name, Fn fn) {
        std::lock_guard lock(mutex);
        for (auto& e : entries)
            if (e.first == name) {
                // Replacing in place keeps the entry's position, so registering A, B and A again
                // still yields A, B.
                e.second = std::move(fn);
                return;
            }
        entries.emplace_back(name, std::move(fn));
    }
    void Remove(const std::string& name) {
        std::lock_guard lock(mutex);
        // An unknown name is a no-op, and the remaining entries keep their order.
        std::erase_if(entries, [&](const auto& e) { return e.first == name; });
    }
    Fn Find(const std::string& name) {
        std::lock_guard lock(mutex);
        for (auto& e : entries)
            if (e.first == name) return e.second;
        // Callers must test for this empty function, since calling it throws
        // std::bad_function_call.
        return {};
    }
    std::vector<std::pair<std::string, Fn>> Snapshot() {
        // Copying lets a callback register or unregister while the caller iterates; the mutex is
        // not recursive, so holding it would deadlock.
        std::lock_guard lock(mutex);
        return entries;
    }
};

// Function-local statics: registration may happen during static initialisation of other files.
NamedList<DumpSectionFn>& Sections() {
    static NamedList<DumpSectionFn> list;
    return list;
}
NamedList<SimActionFn>& Actions() {
    static NamedList<SimActionFn> list;
    return list;
}

NamedList<StateReporterFn>& Reporters() {
    static NamedList<StateReporterFn> list;
    return list;
}

NamedList<ScreenLocatorFn>& Locators() {
    static NamedList<ScreenLocatorFn> list;
    return list;
}

}  // namespace

void RegisterDumpSection(const std::string& name, DumpSectionFn fn) {
    Sections().Put(name, std::move(fn));
}
void UnregisterDumpSection(const std::string& name) {
    Sections().Remove(name);
}
std::vector<std::pair<std::string, DumpSectionFn>> DumpSections() {
    return Sections().Snapshot();
}

void RegisterSimAction(const std::string& name, SimActionFn fn) {
    Actions().Put(name, std::move(fn));
}
void UnregisterSimAction(const std::string& name) {
    Actions().Remove(name);
}
SimActionFn FindSimAction(const std::string& name) {
    return Actions().Find(name);
}

void RegisterStateReporter(const std::string& name, StateReporterFn fn) {
    Reporters().Put(name, std::move(fn));
}
void UnregisterStateReporter(const std::string& name) {
    Reporters().Remove(name);
}
std::vector<std::pair<std::string, StateReporterFn>> StateReporters() {
    return Reporters().Snapshot();
}

void RegisterScreenLocator(const std::string& name, ScreenLocatorFn fn) {
    Locators().Put(name, std::move(fn));
}
void UnregisterScreenLocator(const std::string& name) {
    Locators().Remove(name);
}
std::vector<std::pair<std::string, ScreenLocatorFn>> ScreenLocators() {
    return Locators().Snapshot();
}

}  // namespace engine
