/*
 * Routes static preference calls to one process-wide store. Each call looks the store up again, so
 * a change made through Use() takes effect from the next call, but values already written to the
 * previous store are not carried over.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/storage/PreferenceStore.h"

namespace engine {

namespace {

// Returns a reference to the pointer itself, which lets Use() assign through it.
PreferenceStore*& Current() {
    static PreferenceStore* current = nullptr;
    return current;
}

PreferenceStore& MemoryStore() {
    static PreferenceStore memory;
    return memory;
}

}  // namespace

// Only the raw pointer is kept, so call Use(nullptr) or install another store before this one is
// destroyed.
void PlayerPrefs::Use(PreferenceStore* store) {
    Current() = store;
}

PreferenceStore& PlayerPrefs::Store() {
    return Current() ? *Current() : MemoryStore();
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    return Store().GetInt(key, fallback);
}
float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    return Store().GetFloat(key, fallback);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    return Store().GetString(key, fallback);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
// With the memory store this returns true although nothing reaches the disk.
bool PlayerPrefs::Save() {
    return Store().Save();
}

}  // namespace engine
