/*
 * Copies a framebuffer's pixels into a byte vector, turning GL's bottom-up rows over and putting
 * the previous read binding back.
 */
#include "platform/FramebufferReader.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace engine {

bool ReadFramebuffer(unsigned framebuffer, int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    while (glGetError() != GL_NO_ERROR) {
    }  // report only what the read itself causes
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rules out row padding: at an alignment of 8, a row 3 pixels wide would take 16 bytes instead
    // of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // On failure rgba keeps its old contents.
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row],
                    row);
    return true;
}

}  // namespace engine
