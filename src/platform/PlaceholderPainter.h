#pragma once

namespace engine {

// Draws with clears only (no shaders, no buffers): the picture `play` shows before a scene
// renderer is attached, and a cheap sign of life for smoke tests. Rectangles are in drawable
// pixels from the top-left corner, like pointer events.
class PlaceholderPainter {
  public:
    void Begin(int width, int height, float r, float g, float b);
    void FillRect(int x, int y, int w, int h, float r, float g, float b);
    void End();

  private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
