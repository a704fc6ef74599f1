/*
 * Sends synthetic X11 pointer events to a real GLFW window and checks that clicks keep the
 * position carried by their own event. VirtualDisplay supplies an X server when the environment
 * names none, and the fixture then opens a window and takes its raw X handles. A test queues
 * motion and button events, moves the real pointer elsewhere, and only then polls the platform.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/glfw/GlfwPlatform.h"

// Last: Xlib's macros (None, Bool, Status) clash with the headers above.
#include <X11/Xlib.h>

// From glfw3native.h, which needs the Xrandr headers this machine does not have.
extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* window);

namespace {

// A window needs an X server. Without one (CI, ctest) the test starts its own Xvfb, which
// lives as long as the process does: GLFW keeps its connection open until exit.
class VirtualDisplay : public testing::Environment {
  public:
    static bool Ensure(std::string* error) {
        if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) return true;
        if (pid_ > 0) return true;
        int fds[2];
        if (pipe(fds) != 0) return Fail(error, "pipe failed");
        pid_t pid = fork();
        // The child keeps the write end of the pipe, and Xvfb reports its chosen display number
        // there, followed by a newline.
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24",
                   static_cast<char*>(nullptr));
            // Reached only if execlp fails. _exit ends the child without running the exit handlers
            // it copied from the test process.
            _exit(127);
        }
        // The parent must drop its own write end, or the read below would never see end of file if
        // Xvfb dies. In that case the number stays empty and is reported as a failed start.
        close(fds[1]);
        if (pid < 0) return Fail(error, "fork failed");
        pid_ = pid;
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return Fail(error, "Xvfb did not start (is it installed?)");
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    void TearDown() override {
        // With a display from outside there is no child to stop. Otherwise waitpid reaps the
        // server after the signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    static bool Fail(std::string* error, const char* what) {
        *error = what;
        return false;
    }
    static inline pid_t pid_ = -1;
};

// Registered during static initialisation, before the tests run; googletest owns and deletes the
// object. The server itself starts only when a fixture calls Ensure.
[[maybe_unused]] testing::Environment* const kDisplay = testing::AddGlobalTestEnvironment(new VirtualDisplay);

class GlfwPlatformTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(VirtualDisplay::Ensure(&error)) << error;
        engine::PlatformConfig config;
        config.width = 200;
        config.height = 200;
        config.visible = true;
        config.resizable = false;
        platform_ = engine::GlfwPlatform::Create(config, &error);
        ASSERT_TRUE(platform_) << error;
        display_ = glfwGetX11Display();
        window_ = glfwGetX11Window(platform_->window());
        // Events caused by opening the window are thrown away, so the tests find just the ones
        // they send.
        std::vector<engine::PlatformEvent> drop;
        platform_->PollEvents(drop);
    }

    // Sent over GLFW's own connection. XSendEvent may only buffer the request, so the XSync in
    // PointerMovesOnTo is what pushes it to the server.
    void Motion(int x, int y) {
        XEvent ev{};
        ev.xmotion.type = MotionNotify;
        ev.xmotion.display = display_;
        ev.xmotion.window = window_;
        ev.xmotion.x = x;
        ev.xmotion.y = y;
        ev.xmotion.same_screen = True;
        XSendEvent(display_, window_, True, PointerMotionMask, &ev);
    }
    void Button(bool press, int x, int y) {
        XEvent ev{};
        ev.xbutton.type = press ? ButtonPress : ButtonRelease;
        ev.xbutton.display = display_;
        ev.xbutton.window = window_;
        ev.xbutton.button = Button1;
        ev.xbutton.x = x;
        ev.xbutton.y = y;
        ev.xbutton.same_screen = True;
        XSendEvent(display_, window_, True, press ? ButtonPressMask : ButtonReleaseMask, &ev);
    }
    // The real pointer moves on before the game reads its queue (a quick flick).
    void PointerMovesOnTo(int x, int y) {
        XWarpPointer(display_, None, window_, 0, 0, 0, 0, x, y);
        XSync(display_, False);
    }
    const engine::PlatformEvent* Find(const std::vector<engine::PlatformEvent>& events,
                                      engine::PlatformEventType type) {
        for (const auto& e : events)
            if (e.type == type) return &e;
        return nullptr;
    }

    std::unique_ptr<engine::GlfwPlatform> platform_;
    Display* display_ = nullptr;
    Window window_ = 0;
};

TEST_F(GlfwPlatformTest, PressAndReleaseKeepTheCursorPositionOfTheirOwnEvent) {
    // X events use window coordinates, the platform reports drawable pixels. If the drawable were
    // 400 wide for a window of 200, x = 20 would be reported as 40.
    const float scale = static_cast<float>(platform_->drawableWidth()) / platform_->windowWidth();
    Motion(20, 30);
    Button(true, 20, 30);
    // Comes after the press and before the poll: code that asked for the current cursor position
    // would report 150, 160 instead of 20, 30.
    PointerMovesOnTo(150, 160);
    std::vector<engine::PlatformEvent> events;
    platform_->PollEvents(events);
    const engine::PlatformEvent* down = Find(events, engine::PlatformEventType::PointerDown);
    ASSERT_TRUE(down);
    EXPECT_FLOAT_EQ(down->pointer.x, 20 * scale);
    EXPECT_FLOAT_EQ(down->pointer.y, 30 * scale);

    Motion(60, 70);
    Button(false, 60, 70);
    PointerMovesOnTo(10, 190);
    // Find returns the first match, so the earlier batch must not stay in the list.
    events.clear();
    platform_->PollEvents(events);
    const engine::PlatformEvent* up = Find(events, engine::PlatformEventType::PointerUp);
    ASSERT_TRUE(up);
    EXPECT_FLOAT_EQ(up->pointer.x, 60 * scale);
    EXPECT_FLOAT_EQ(up->pointer.y, 70 * scale);
}

}  // namespace
