/*
 * Runs the Platform interface on hand-fed events and a settable clock, with no window behind it.
 * Push applies an event to the size, focus or quit state at once and queues it; PollEvents later
 * hands the queue over in order.
 */
#include "platform/null/NullPlatform.h"

#include <utility>

#include "engine/storage/DataDir.h"

namespace engine {

NullPlatform::NullPlatform(int width, int height, std::string dataDir)
    : Platform(dataDir.empty() ? DataDir::Default().string() : std::move(dataDir)),
      width_(width),
      height_(height),
      start_(std::chrono::steady_clock::now()) {}

double NullPlatform::Now() const {
    // Zero is a valid frozen time; only a negative value selects the real clock.
    if (manualClock_ >= 0) return manualClock_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void NullPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

// State changes before delivery, so drawableWidth() shows a resize even before the next
// PollEvents.
void NullPlatform::Push(const PlatformEvent& e) {
    switch (e.type) {
        case PlatformEventType::Resize:
            width_ = e.size.width;
            height_ = e.size.height;
            break;
        case PlatformEventType::FocusLost:
            SetFocused(false);
            break;
        case PlatformEventType::FocusGained:
            SetFocused(true);
            break;
        case PlatformEventType::Quit:
            RequestQuit();
            break;
        default:
            break;
    }
    pending_.push_back(e);
}

void NullPlatform::Resize(int width, int height) {
    Push(PlatformEvent::Resized(width, height, Now()));
}

}  // namespace engine
