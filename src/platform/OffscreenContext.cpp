// What every backend of the offscreen context shares.
#include "platform/OffscreenContext.h"

#include <cctype>

namespace engine {

bool OffscreenContext::IsSoftwareRenderer(const std::string& glRenderer) {
    std::string r = glRenderer;
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace engine
