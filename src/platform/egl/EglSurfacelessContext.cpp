/*
 * Sets up a GL ES 3 context on Mesa's surfaceless EGL platform and makes it current with no
 * surface at all. Create stops at the first failing step and leaves the reason in error_. Handles
 * are stored as soon as they are valid, so the destructor can release a set-up that got only part
 * of the way.
 */
#include "platform/egl/EglSurfacelessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {
std::string Hex(EGLint code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04x", static_cast<unsigned>(code));
    return buf;
}
}  // namespace

// The context is released from the thread first, because EGL puts off destroying one that is still
// current.
EglSurfacelessContext::~EglSurfacelessContext() {
    if (display_) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_) eglDestroyContext(display_, context_);
        eglTerminate(display_);
    }
}

bool EglSurfacelessContext::Create() {
    // Asking without a display gives the client extensions, or null where EGL does not support
    // that query.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExt || !std::strstr(clientExt, "EGL_MESA_platform_surfaceless")) {
        error_ = "EGL has no surfaceless platform (needs Mesa's libEGL)";
        return false;
    }
    // Extension functions are not certain to be exported by the library, so this one is looked up
    // at run time.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error_ = "eglGetPlatformDisplayEXT missing";
        return false;
    }
    EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
        error_ = "eglInitialize failed: " + Hex(eglGetError());
        return false;
    }
    // Stored only after eglInitialize succeeds, so the destructor terminates nothing that was not
    // initialised.
    display_ = dpy;
    // Selects the API that eglCreateContext below creates a context for.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(dpy, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // When no config matches, the context is requested without one, which needs driver support for
    // config-less contexts.
    EGLContext ctx = eglCreateContext(dpy, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        error_ = "eglCreateContext (GL ES 3.0) failed: " + Hex(eglGetError());
        return false;
    }
    context_ = ctx;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        error_ = "eglMakeCurrent without surface failed: " + Hex(eglGetError());
        return false;
    }
    return true;
}

// glGetString needs a current context, so before a context exists the name is empty.
std::string EglSurfacelessContext::rendererName() const {
    const GLubyte* s = context_ ? glGetString(GL_RENDERER) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace engine
