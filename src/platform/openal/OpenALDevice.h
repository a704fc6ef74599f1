#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Opens the default OpenAL output. Returns nullptr (and logs why) when no device can be opened,
// so the caller keeps the null device and the game runs silent instead of failing.
std::unique_ptr<AudioDevice> CreateOpenALDevice();

}  // namespace engine
