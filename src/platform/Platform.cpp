/*
 * Holds what the window backends share: the quit request, the focus state and the list of
 * lifecycle listeners. Focus changes and the first quit request both end in NotifyLifecycle, which
 * calls the listeners directly, before the caller goes on.
 */
#include "platform/Platform.h"

#include <utility>

namespace engine {

Platform::Platform(std::string dataDir) : dataDir_(std::move(dataDir)) {}

Platform::~Platform() = default;

// A drawable 1080 wide in a window 540 wide gives 2. A window without width gives 1 and avoids the
// division by zero.
float Platform::pixelRatio() const {
    int w = windowWidth();
    return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

void Platform::RequestQuit() {
    quitRequested_ = true;
    // The flag is set before notifying, so a listener that calls RequestQuit again does not start
    // a second round.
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

// An unknown id changes nothing, so removing twice does no harm.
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
    // A listener removed during this walk is still called in it, and one added waits for the next
    // event.
    for (auto& l : snapshot) l.fn(e);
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
    // Reached by a value outside the enumerators.
    return "?";
}

}  // namespace engine
