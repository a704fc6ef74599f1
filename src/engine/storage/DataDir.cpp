/*
 * Picks a per-user data directory from the platform and environment, and creates the requested or
 * default one on demand.
 */
#include "engine/storage/DataDir.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path DataDir::Default() {
#ifdef __EMSCRIPTEN__
    return "/hexpile";
#else
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "hexpile";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "hexpile";
    }
    // Without a usable variable the path is relative to the working directory.
    return "hexpile-data";
#endif
}

std::filesystem::path DataDir::Prepare(const std::string& requested, std::string* error) {
    std::filesystem::path dir = requested.empty() ? Default() : std::filesystem::path(requested);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Catches a path that exists but is no directory, even if creation reported nothing.
    if (!ec && !std::filesystem::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        if (error) *error = "cannot use data directory '" + dir.string() + "': " + ec.message();
        // An empty path signals failure, also when error is null.
        return {};
    }
    return dir;
}

}  // namespace engine
