// The floor for `hexpile play`'s start: a process that opens the same kind of window (GLFW, an
// OpenGL ES 3.0 context, 540 x 960) and presents one cleared frame, and nothing else. It prints
// "first frame after N ms" like the game, measured the same way, so bench_startup can give the
// game's first frame as a ratio of this one taken in the same run.
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>

namespace {
const auto kProcessStart = std::chrono::steady_clock::now();
}

int main() {
    if (!glfwInit()) {
        std::fprintf(stderr, "bare_gl_window: no display\n");
        return 1;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* win = glfwCreateWindow(540, 960, "bare", nullptr, nullptr);
    if (!win) {
        std::fprintf(stderr, "bare_gl_window: no OpenGL ES 3.0 window\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(win);
    glfwSwapInterval(0);
    glClearColor(0.55f, 0.75f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(win);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
    std::fprintf(stderr, "bare_gl_window: first frame after %.0f ms\n", ms);
    glfwDestroyWindow(win);
    glfwTerminate();
    return 0;
}
