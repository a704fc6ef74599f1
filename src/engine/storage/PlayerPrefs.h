#pragma once

#include <string>

namespace engine {

class PreferenceStore;

// The game-facing face of the preference store, with the familiar static calls. It forwards to
// the store the application installed with Use() (the one in the data directory); until then it
// forwards to a memory-only store, so code and tests that never set one up still work.
class PlayerPrefs {
  public:
    // Installs `store` (not owned) as the current store; nullptr goes back to the memory store.
    static void Use(PreferenceStore* store);
    static PreferenceStore& Store();

    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk (temp file, fsync, rename). False when the write failed.
    static bool Save();
};

}  // namespace engine
