// The browser build has no offscreen rendering: the page's canvas is the only context. The
// tools that ask for one (`shot`) report that instead of failing to link.
#include "platform/OffscreenContext.h"

namespace engine {

struct OffscreenContext::Native {};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int, int, std::string* error, int) {
    if (error) *error = "offscreen rendering is not available in the browser build";
    return nullptr;
}

OffscreenContext::~OffscreenContext() = default;

void OffscreenContext::Bind() const {}

std::string OffscreenContext::renderer() const {
    return "";
}

bool OffscreenContext::ReadPixels(std::vector<std::uint8_t>&, std::string* error) const {
    if (error) *error = "offscreen rendering is not available in the browser build";
    return false;
}

}  // namespace engine
