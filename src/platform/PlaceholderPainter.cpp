/*
 * Paints flat rectangles on the default framebuffer by clearing through a scissor box; Begin must
 * come first, as it stores the height FillRect needs.
 */
#include "platform/PlaceholderPainter.h"

#include <GLES3/gl3.h>

namespace engine {

void PlaceholderPainter::Begin(int width, int height, float r, float g, float b) {
    width_ = width;
    height_ = height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // A scissor left on would limit the clear to its box.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void PlaceholderPainter::FillRect(int x, int y, int w, int h, float r, float g, float b) {
    if (w <= 0 || h <= 0) return;
    glEnable(GL_SCISSOR_TEST);
    // With a height of 100, y 10 and h 20 start at row 70.
    glScissor(x, height_ - y - h, w, h);  // GL counts rows from the bottom
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void PlaceholderPainter::End() {
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
