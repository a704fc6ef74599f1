/*
 * Runs the game's window on GLFW with an OpenGL ES 3.0 context. GLFW calls back into
 * InstallCallbacks' handlers, which find their object through the window's user pointer, turn
 * native input into PlatformEvents in drawable pixels and queue them; PollEvents hands the queue
 * to the caller. Focus changes and quitting also go straight to the Platform base class, without
 * waiting for the queue to be read. The windowed position and size are remembered so that leaving
 * fullscreen can restore them.
 */
#include "platform/glfw/GlfwPlatform.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>
#include <utility>

#include "engine/log/Log.h"
#include "engine/storage/DataDir.h"
#include "platform/QuitSignals.h"

namespace engine {

namespace {

// GLFW calls report failure only as null or false; the reason arrives in the error callback and is
// kept here for the messages built afterwards.
std::string g_lastGlfwError;

void OnGlfwError(int code, const char* text) {
    char buf[32];
    // Hexadecimal matches how GLFW's header lists its codes: 65537 is appended as (0x10001).
    std::snprintf(buf, sizeof buf, " (0x%x)", code);
    g_lastGlfwError = std::string(text ? text : "unknown GLFW error") + buf;
}

// GLFW is started once and stays up until the process ends: terminating it closes the X
// connection, which unloads the GL driver. Keeping it makes a second window (the offscreen
// fallback, tests) cheap and keeps the driver's own allocations where leak checkers see them.
bool StartGlfw(std::string* error) {
    static bool started = false;
    if (!started) {
        // GLFW allows this before glfwInit, and it has to come first for a failed start to leave
        // its reason behind.
        glfwSetErrorCallback(OnGlfwError);
        if (!glfwInit()) {
            if (error) *error = "cannot start GLFW: " + g_lastGlfwError;
            return false;
        }
        // Set only on success, so a failed start is tried again on the next call.
        started = true;
    }
    return true;
}

GLFWwindow* OpenWindow(const PlatformConfig& c) {
    // Hints outlast the window they were set for. Without this reset, the EGL hint from an earlier
    // fallback would carry over into the next window's first attempt.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_RESIZABLE, c.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, c.visible ? GLFW_TRUE : GLFW_FALSE);
    // On systems that measure windows in pixels, the size follows the monitor's scale: 540 x 960
    // at 150% opens as 810 x 1440.
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#ifdef GLFW_COCOA_RETINA_FRAMEBUFFER
    glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_TRUE);
#endif
    GLFWmonitor* monitor = nullptr;
    int w = c.width, h = c.height;
    if (c.fullscreen) {
        monitor = glfwGetPrimaryMonitor();
        // Taking the monitor's current mode avoids a change of resolution. With no monitor the
        // window opens in windowed form at the configured size.
        if (const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr) {
            w = mode->width;
            h = mode->height;
        }
    }
    // The native context API first (GLX offers ES profiles on Mesa), EGL if it does not.
    GLFWwindow* win = glfwCreateWindow(w, h, c.title.c_str(), monitor, nullptr);
    if (!win) {
        // The other hints are still in force, so the second attempt differs only in the context
        // API.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        win = glfwCreateWindow(w, h, c.title.c_str(), monitor, nullptr);
    }
    return win;
}

PlatformKey TranslateKey(int key) {
    // GLFW's unknown key is -1, so it is mapped by hand before the cast.
    if (key == GLFW_KEY_UNKNOWN) return PlatformKey::Unknown;
    // PlatformKey shares GLFW's numbering (see engine/input/PlatformEvents.h).
    return static_cast<PlatformKey>(key);
}

}  // namespace

std::unique_ptr<GlfwPlatform> GlfwPlatform::Create(const PlatformConfig& config, std::string* error) {
    std::string dir = config.dataDir.empty() ? DataDir::Default().string() : config.dataDir;
    // A signal that arrives during start-up is recorded and acted on at the first PollEvents.
    QuitSignals::Install();
    if (!StartGlfw(error)) return nullptr;
    GLFWwindow* win = OpenWindow(config);
    if (!win) {
        if (error) *error = "cannot open an OpenGL ES 3.0 window: " + g_lastGlfwError;
        return nullptr;
    }
    // The swap interval applies to the current context, so this must come before it.
    glfwMakeContextCurrent(win);
    glfwSwapInterval(config.vsync ? 1 : 0);
    // The new object takes over the window and destroys it in its destructor.
    std::unique_ptr<GlfwPlatform> p(new GlfwPlatform(std::move(dir), win));
    p->windowedW_ = config.width;
    p->windowedH_ = config.height;
    return p;
}

GlfwPlatform::GlfwPlatform(std::string dataDir, GLFWwindow* window)
    : Platform(std::move(dataDir)), window_(window) {
    // Must be set before the callbacks are installed, because each of them reads it through From.
    glfwSetWindowUserPointer(window_, this);
    glfwGetWindowPos(window_, &windowedX_, &windowedY_);
    // A hidden window counts as focused, since it would otherwise start out as if the player had
    // left.
    lastFocused_ = glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_TRUE ||
                   glfwGetWindowAttrib(window_, GLFW_VISIBLE) == GLFW_FALSE;
    InstallCallbacks();
}

GlfwPlatform::~GlfwPlatform() {
    // The GL context goes with the window, so GL objects have to be released before this.
    glfwDestroyWindow(window_);
}

GlfwPlatform* GlfwPlatform::From(GLFWwindow* w) {
    return static_cast<GlfwPlatform*>(glfwGetWindowUserPointer(w));
}

void GlfwPlatform::ToDrawable(double x, double y, float& outX, float& outY) const {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    // Scales window coordinates to pixels: in a window 540 wide with a framebuffer 1080 wide, x =
    // 100 becomes 200. A window size of zero skips the division and passes the value through.
    outX = static_cast<float>(ww > 0 ? x * fw / ww : x);
    outY = static_cast<float>(wh > 0 ? y * fh / wh : y);
}

void GlfwPlatform::InstallCallbacks() {
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
        auto* p = From(w);
        p->cursorX_ = x;
        p->cursorY_ = y;
        p->cursorKnown_ = true;
        PlatformEvent e = PlatformEvent::Pointer(PlatformEventType::PointerMove, 0, 0, 0, p->Now());
        p->ToDrawable(x, y, e.pointer.x, e.pointer.y);
        p->Push(e);
    });
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
        auto* p = From(w);
        // The press happened where the last motion event before it left the cursor. Asking the
        // window system now gives where the mouse has got to since: cells away in a quick flick.
        double x = p->cursorX_, y = p->cursorY_;
        // No motion has been reported yet, so the window system is the only source for the
        // position.
        if (!p->cursorKnown_) glfwGetCursorPos(w, &x, &y);
        auto type = action == GLFW_PRESS ? PlatformEventType::PointerDown : PlatformEventType::PointerUp;
        // Left is 0, right is 1, and the middle and any extra buttons share 2.
        int b = button == GLFW_MOUSE_BUTTON_LEFT ? 0 : button == GLFW_MOUSE_BUTTON_RIGHT ? 1 : 2;
        PlatformEvent e = PlatformEvent::Pointer(type, 0, 0, b, p->Now());
        p->ToDrawable(x, y, e.pointer.x, e.pointer.y);
        p->Push(e);
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
        auto* p = From(w);
        PlatformEvent e =
            PlatformEvent::Key(action == GLFW_RELEASE ? PlatformEventType::KeyUp : PlatformEventType::KeyDown,
                               TranslateKey(key), p->Now());
        // A held key arrives as further KeyDown events with repeat set. The fullscreen toggle
        // below checks for the first press, so holding F11 does not flip the window back and
        // forth.
        e.key.repeat = action == GLFW_REPEAT;
        p->Push(e);
        if (key == GLFW_KEY_F11 && action == GLFW_PRESS) p->ToggleFullscreen();
    });
    glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int width, int height) {
        auto* p = From(w);
        // This callback reports pixels, the same unit as drawableWidth and drawableHeight.
        p->Push(PlatformEvent::Resized(width, height, p->Now()));
    });
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
        auto* p = From(w);
        // Minimising may already have reported the loss; the native focus event that follows then
        // matches lastFocused_ and is dropped here, so the game sees one FocusLost.
        if ((focused == GLFW_TRUE) == p->lastFocused_) return;
        p->Push(PlatformEvent::Simple(focused ? PlatformEventType::FocusGained : PlatformEventType::FocusLost,
                                      p->Now()));
        p->SetFocused(focused == GLFW_TRUE);
    });
    glfwSetWindowIconifyCallback(window_, [](GLFWwindow* w, int iconified) {
        // Minimising counts as leaving the game even where the focus event does not follow.
        auto* p = From(w);
        // Only the loss is handled here; the return is left to the focus callback when the window
        // is restored.
        if (iconified == GLFW_TRUE && p->lastFocused_) {
            p->Push(PlatformEvent::Simple(PlatformEventType::FocusLost, p->Now()));
            p->SetFocused(false);
        }
    });
    // Uncovered (the replay's own window closed over it, say): a still screen draws nothing new,
    // so the old picture has to be drawn again.
    glfwSetWindowRefreshCallback(window_, [](GLFWwindow* w) { From(w)->repaint_ = true; });
    glfwSetWindowCloseCallback(window_, [](GLFWwindow* w) {
        auto* p = From(w);
        p->Push(PlatformEvent::Simple(PlatformEventType::Quit, p->Now()));
        p->RequestQuit();
    });
}

void GlfwPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    // Runs the callbacks before it returns, so their events are queued in time for the copy below.
    glfwPollEvents();
    if (const int signal = QuitSignals::Take()) {
        Log::Info(std::string("Quitting on ") + QuitSignals::Name(signal));
        RequestQuit();
    }
    // Appends, leaving what the caller already has in the list; the clear then keeps events from
    // being delivered twice.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void GlfwPlatform::SwapBuffers() {
    glfwSwapBuffers(window_);
}

int GlfwPlatform::drawableWidth() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return w;
}

int GlfwPlatform::drawableHeight() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return h;
}

int GlfwPlatform::windowWidth() const {
    int w = 0, h = 0;
    glfwGetWindowSize(window_, &w, &h);
    return w;
}

int GlfwPlatform::windowHeight() const {
    int w = 0, h = 0;
    glfwGetWindowSize(window_, &w, &h);
    return h;
}

double GlfwPlatform::Now() const {
    return glfwGetTime();
}

bool GlfwPlatform::fullscreen() const {
    // GLFW gives a monitor only for a fullscreen window.
    return glfwGetWindowMonitor(window_) != nullptr;
}

void GlfwPlatform::SetFullscreen(bool on) {
    // Without this check, a second request for fullscreen would save the fullscreen size as the
    // windowed one.
    if (on == fullscreen()) return;
    if (on) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // With no monitor or mode to switch to, the window stays as it is.
        if (!mode) return;
        // Saved before the switch, as afterwards GLFW would report the fullscreen position and
        // size.
        glfwGetWindowPos(window_, &windowedX_, &windowedY_);
        glfwGetWindowSize(window_, &windowedW_, &windowedH_);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        // The refresh rate is ignored for a windowed window, hence the 0.
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedW_, windowedH_, 0);
    }
}

}  // namespace engine
