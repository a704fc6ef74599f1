/*
 * Holds the one device the process plays through, creating the null device when the slot is empty.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"

namespace engine {

namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    auto& d = Slot();
    // Also the path taken after Install(nullptr).
    if (!d) d = std::make_unique<NullAudioDevice>();
    return *d;
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    Slot() = std::move(device);
}

}  // namespace engine
