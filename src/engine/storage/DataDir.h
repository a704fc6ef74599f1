#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the game keeps what it writes (prefs.json, the log, analytics files).
class DataDir {
  public:
    // The per-user default: $XDG_DATA_HOME/hexpile when XDG_DATA_HOME is an absolute path,
    // else $HOME/.local/share/hexpile, else ./hexpile-data. In the browser build: /hexpile.
    static std::filesystem::path Default();

    // `requested` (from --data-dir) or the default, created if missing. Returns an empty path
    // and fills `error` when the folder cannot be created or is not a folder.
    static std::filesystem::path Prepare(const std::string& requested, std::string* error = nullptr);

    // The preference file inside a data directory.
    static std::filesystem::path PrefsFile(const std::filesystem::path& dataDir) {
        return dataDir / "prefs.json";
    }
};

}  // namespace engine
