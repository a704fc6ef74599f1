/*
 * Makes a GL ES 3 context with no visible window, gives it renderbuffers to draw into and reads
 * the picture back. Create tries surfaceless EGL, then a hidden GLFW window, and MakeTargets
 * builds the framebuffers on whichever context came up. Drawing goes to drawFbo_; with
 * multisampling, ReadPixels first resolves it into resolveFbo_. The GL calls need this context
 * current on the calling thread: Create leaves it so, and Bind restores only the framebuffer and
 * viewport, not the context.
 */
#include "platform/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/glfw/GlfwPlatform.h"

namespace engine {

// Owns the context in one of two forms: the EGL handles, or the hidden window with its own
// context. The form not used keeps its empty default, so the destructor has nothing to do for it.
struct OffscreenContext::Native {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::unique_ptr<GlfwPlatform> hiddenWindow;

    ~Native() {
        if (display != EGL_NO_DISPLAY) {
            // A context that is still current is only marked for deletion by eglDestroyContext, so
            // it is released first.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
            // The display stays initialised: terminating it unloads the driver, which costs a
            // reload on the next context and hides the driver's own allocations from leak checks.
        }
    }
};

namespace {

// eglGetError returns the calling thread's latest EGL result and resets it, so this must run right
// after the failed call, before any other EGL call.
std::string EglErrorText(const char* what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", what, eglGetError());
    return buf;
}

// Matches whole names in a space-separated list. Looking for EGL_KHR_image in "EGL_KHR_image_base
// EGL_KHR_image", the first hit is followed by '_' and rejected; the search moves on and the
// second hit, ending at the terminator, counts.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// Surfaceless EGL: a context made current with no surface at all. Mesa offers it on every driver,
// including llvmpipe, without X or a GPU.
std::unique_ptr<OffscreenContext::Native> TryEglSurfaceless(std::string* error) {
    // Without a display this asks for the client extensions. An EGL that does not know such a
    // query returns null, which HasExtension takes as an empty list.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        *error = "EGL has no surfaceless platform";
        return nullptr;
    }
    // An extension entry point has to be looked up at run time; the EGL library need not export it
    // for linking.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        *error = "eglGetPlatformDisplayEXT is missing";
        return nullptr;
    }
    auto n = std::make_unique<OffscreenContext::Native>();
    n->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (n->display == EGL_NO_DISPLAY || !eglInitialize(n->display, &major, &minor)) {
        *error = EglErrorText("eglInitialize");
        // Clearing the handle keeps ~Native from making EGL calls on a display that never
        // initialised.
        n->display = EGL_NO_DISPLAY;
        return nullptr;
    }
    // Without this extension eglMakeCurrent refuses a context that comes with no surface. From
    // here on a plain return is enough to clean up, because ~Native releases what n holds.
    if (!HasExtension(eglQueryString(n->display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        *error = "EGL display cannot make a context current without a surface";
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        *error = EglErrorText("eglBindAPI");
        return nullptr;
    }
    // No depth or colour sizes are asked for, since drawing goes to the renderbuffers of
    // MakeTargets and not to an EGL surface.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(n->display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // When no config matches, count stays 0 and a context without a config is requested; a driver
    // that cannot do that fails here and is reported below.
    n->context =
        eglCreateContext(n->display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (n->context == EGL_NO_CONTEXT) {
        *error = EglErrorText("eglCreateContext");
        return nullptr;
    }
    if (!eglMakeCurrent(n->display, EGL_NO_SURFACE, EGL_NO_SURFACE, n->context)) {
        *error = EglErrorText("eglMakeCurrent");
        return nullptr;
    }
    return n;
}

// The window serves only to carry a context, which GlfwPlatform::Create leaves current. Its real
// size does not affect the picture, as MakeTargets allocates its own storage.
std::unique_ptr<OffscreenContext::Native> TryHiddenWindow(int width, int height, std::string* error) {
    PlatformConfig c;
    c.width = width;
    c.height = height;
    c.visible = false;
    c.resizable = false;
    c.vsync = false;
    c.title = "Hexpile (offscreen)";
    auto window = GlfwPlatform::Create(c, error);
    if (!window) return nullptr;
    auto n = std::make_unique<OffscreenContext::Native>();
    n->hiddenWindow = std::move(window);
    return n;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error,
                                                           int samples) {
    std::string ignored;
    // Lets the rest of the function write messages without testing for null.
    if (!error) error = &ignored;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        *error = "offscreen size must be between 1x1 and 16384x16384";
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    ctx->width_ = width;
    ctx->height_ = height;
    // 0 and 1 both end up as 0, the value that means no multisampling in MakeTargets and
    // ReadPixels.
    ctx->samples_ = samples > 1 ? samples : 0;

    // HEXPILE_OFFSCREEN=egl or =glfw pins one way (to compare them, or to debug a driver).
    const char* only = std::getenv("HEXPILE_OFFSCREEN");
    std::string pinned = only ? only : "";
    // These texts survive for a way that is skipped: pinned to egl, a failure message ends in
    // "hidden window not tried".
    std::string eglError = "EGL not tried", glfwError = "hidden window not tried";
    if (pinned != "glfw") {
        ctx->native_ = TryEglSurfaceless(&eglError);
        ctx->backend_ = "egl-surfaceless";
    }
    if (!ctx->native_ && pinned != "egl") {
        ctx->native_ = TryHiddenWindow(width, height, &glfwError);
        ctx->backend_ = "glfw-hidden";
    }
    if (!ctx->native_) {
        *error = "no offscreen GL context: " + eglError + "; " + glfwError;
        return nullptr;
    }
    // Decided only now because renderer() needs a current context. The 4 is a wish that
    // MakeTargets may still lower.
    if (samples == kAutoSamples) ctx->samples_ = IsSoftwareRenderer(ctx->renderer()) ? 0 : 4;
    if (!ctx->MakeTargets(error)) return nullptr;
    return ctx;
}

// This body runs before the native_ member is destroyed, so the context still exists for the GL
// calls. Names that are 0 are ignored by the glDelete calls.
OffscreenContext::~OffscreenContext() {
    if (!native_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLuint fbos[] = {drawFbo_, resolveFbo_};
    GLuint rbs[] = {colorRb_, depthRb_, resolveRb_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
}

bool OffscreenContext::MakeTargets(std::string* error) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 where the driver allows 4 gives 4; a limit of 1 gives 0.
    if (samples_ > maxSamples) samples_ = maxSamples > 1 ? maxSamples : 0;

    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    // With 0 samples this call equals glRenderbufferStorage, so one path serves both cases. Colour
    // and depth must have the same sample count or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        *error = "offscreen framebuffer is incomplete";
        return false;
    }
    // glReadPixels cannot read a multisampled framebuffer, so a single-sample colour target is
    // added to resolve into. Depth is not resolved and needs no counterpart.
    if (samples_ > 0) {
        glGenRenderbuffers(1, &resolveRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            *error = "offscreen resolve framebuffer is incomplete";
            return false;
        }
    }
    Bind();
    return true;
}

// The viewport belongs to the context and not to the framebuffer, so both are set together.
void OffscreenContext::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

std::string OffscreenContext::renderer() const {
    const GLubyte* r = glGetString(GL_RENDERER);
    return r ? reinterpret_cast<const char*>(r) : "";
}

bool OffscreenContext::ReadPixels(std::vector<std::uint8_t>& rgba, std::string* error) const {
    while (glGetError() != GL_NO_ERROR) {
    }  // report only what the read itself causes
    // Remembers the draw binding; the restore below puts both the draw and the read target on it.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint source = drawFbo_;
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // A multisample resolve needs equal source and destination rectangles and matching colour
        // formats, which MakeTargets provides.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFbo_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, source);
    // Rows must be tightly packed to match row. An alignment of 8 left by other code would pad a
    // 3-pixel row from 12 to 16 bytes and overrun bottomUp.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height_));
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL keeps an error until it is asked for, so this one check also covers the binds and the
    // blit. On failure rgba is left untouched.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "glReadPixels failed (GL error 0x%04x)", e);
            *error = buf;
        }
        return false;
    }
    // GL counts rows from the bottom; image files from the top.
    rgba.resize(bottomUp.size());
    // With a height of 3, output row 0 comes from bottomUp row 2, row 1 from row 1 and row 2 from
    // row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height_ - 1 - y) * row], row);
    return true;
}

}  // namespace engine
