#include "platform/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

Platform::Platform(std::string dataDir) : dataDir_(std::move(dataDir)) {}

Platform::~Platform() = default;

float Platform::pixelRatio() const {
    int w = windowWidth();
    return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

void Platform::RequestQuit() {
    quitRequested_ = true;
    if (!quitNotified_) {
        quitNotified_ = true;
        NotifyLifecycle(LifecycleEvent::Quitting);
    }
}

int Platform::AddLifecycleListener(LifecycleListener listener) {
    int id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Platform::RemoveLifecycleListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->id == id) {
            listeners_.erase(it);
            return;
        }
    }
}

void Platform::SetFocused(bool focused) {
    if (focused == lastFocused_) return;
    lastFocused_ = focused;
    NotifyLifecycle(focused ? LifecycleEvent::FocusGained : LifecycleEvent::FocusLost);
}

void Platform::NotifyLifecycle(LifecycleEvent e) {
    // A listener may add or remove listeners; walk a copy so that is safe.
    auto snapshot = listeners_;
    for (auto& l : snapshot) l.fn(e);
}

std::string DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    return "/hexpile";
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/hexpile";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/hexpile";
    return "hexpile-data";
#endif
}

bool EnsureDirectory(const std::string& path, std::string* error) {
    if (path.empty()) {
        if (error) *error = "empty directory name";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path, ec)) return true;
    if (error) *error = "cannot create directory " + path + (ec ? ": " + ec.message() : "");
    return false;
}

const char* ToString(PlatformEventType type) {
    switch (type) {
        case PlatformEventType::PointerDown:
            return "PointerDown";
        case PlatformEventType::PointerMove:
            return "PointerMove";
        case PlatformEventType::PointerUp:
            return "PointerUp";
        case PlatformEventType::KeyDown:
            return "KeyDown";
        case PlatformEventType::KeyUp:
            return "KeyUp";
        case PlatformEventType::Resize:
            return "Resize";
        case PlatformEventType::FocusLost:
            return "FocusLost";
        case PlatformEventType::FocusGained:
            return "FocusGained";
        case PlatformEventType::Quit:
            return "Quit";
    }
    return "?";
}

}  // namespace engine
