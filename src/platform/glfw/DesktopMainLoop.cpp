// The desktop build's window factory and main loop.
#include <utility>

#include "platform/Platform.h"
#include "platform/glfw/GlfwPlatform.h"

namespace engine {

std::unique_ptr<Platform> CreateWindowPlatform(const PlatformConfig& config, std::string* error) {
    return GlfwPlatform::Create(config, error);
}

void RunMainLoop(Platform& platform, std::function<bool()> frame) {
    while (!platform.quitRequested()) {
        if (!frame()) break;
    }
}

void SetStillLoop(bool) {}

}  // namespace engine
