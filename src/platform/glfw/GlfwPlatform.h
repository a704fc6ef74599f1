#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

struct GLFWwindow;

namespace engine {

// The desktop window: GLFW with an OpenGL ES 3.0 context, resizable, high-DPI aware, F11 for
// full screen. Used by `hexpile play`, and hidden by the offscreen context when EGL is missing.
class GlfwPlatform : public Platform {
  public:
    // Null with a message when GLFW cannot start (no display) or no ES 3 context is offered.
    static std::unique_ptr<GlfwPlatform> Create(const PlatformConfig& config, std::string* error);
    ~GlfwPlatform() override;

    const char* name() const override { return "glfw"; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void SwapBuffers() override;
    int drawableWidth() const override;
    int drawableHeight() const override;
    int windowWidth() const override;
    int windowHeight() const override;
    double Now() const override;
    bool hasGLContext() const override { return true; }
    bool focused() const override { return lastFocused_; }
    bool fullscreen() const override;
    void SetFullscreen(bool on) override;
    bool TakeRepaintRequest() override {
        const bool r = repaint_;
        repaint_ = false;
        return r;
    }

    GLFWwindow* window() const { return window_; }

  private:
    GlfwPlatform(std::string dataDir, GLFWwindow* window);
    void InstallCallbacks();
    void Push(const PlatformEvent& e) { pending_.push_back(e); }
    // Cursor positions arrive in screen coordinates; events carry drawable pixels.
    void ToDrawable(double x, double y, float& outX, float& outY) const;

    static GlfwPlatform* From(GLFWwindow* w);

    GLFWwindow* window_;
    std::vector<PlatformEvent> pending_;
    // The cursor as the latest motion event reported it (screen coordinates).
    double cursorX_ = 0, cursorY_ = 0;
    bool cursorKnown_ = false;
    bool repaint_ = false;  // the window system asked for the picture again
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
};

}  // namespace engine
