#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/PlatformEvents.h"

namespace engine {

struct PlatformConfig {
    std::string title = "Hexpile";
    // Window size in screen coordinates; portrait 9:16 by default, like a phone.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    bool visible = true;
    bool vsync = true;
    // Where saves and logs live; empty picks the per-user default (engine::DataDir::Default()).
    std::string dataDir;
    // False for a run whose folder is thrown away (a replay's): the browser then restores
    // nothing from its storage and saves nothing to it.
    bool keepsData = true;
    // A fixed picture shape (a replay's recorded screen), 0 for none: the browser fits the canvas
    // to it inside the page, letterboxed, so the picture is the recorded one at any viewport.
    int pictureWidth = 0, pictureHeight = 0;
};

// Moments the rest of the program must react to at once, not a frame later: a browser tab that
// goes to the background may never run another frame, so audio pausing and saving happen in
// the callback itself.
enum class LifecycleEvent { FocusLost, FocusGained, Quitting };

// One window (or canvas, or nothing) with its GL context, its input and its clock. The game
// loop polls events, steps the engine, renders and swaps; everything native stays behind this.
class Platform {
  public:
    using LifecycleListener = std::function<void(LifecycleEvent)>;

    virtual ~Platform();

    virtual const char* name() const = 0;  // "glfw", "web", "null"

    // Appends everything that happened since the previous call, oldest first.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Presents the frame drawn into the default framebuffer (no-op without a window).
    virtual void SwapBuffers() = 0;

    // Drawable size in pixels (what glViewport wants) and window size in screen coordinates;
    // they differ on high-DPI screens.
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    virtual int windowWidth() const { return drawableWidth(); }
    virtual int windowHeight() const { return drawableHeight(); }
    float pixelRatio() const;

    // Seconds since the platform was created, monotonic.
    virtual double Now() const = 0;

    virtual bool hasGLContext() const { return false; }
    virtual bool focused() const { return true; }
    virtual bool fullscreen() const { return false; }
    virtual void SetFullscreen(bool) {}
    // The window's picture was lost (uncovered by another window, restored): the next frame
    // must draw it again though nothing changed. Reading it clears it.
    virtual bool TakeRepaintRequest() { return false; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

    bool quitRequested() const { return quitRequested_; }
    // Ends the main loop after the current frame; tells the lifecycle listeners once.
    void RequestQuit();

    const std::string& dataDir() const { return dataDir_; }

    // Listeners run in the order added; the id removes one again.
    int AddLifecycleListener(LifecycleListener listener);
    void RemoveLifecycleListener(int id);

  protected:
    explicit Platform(std::string dataDir);
    // Backends call this when the native focus changes; repeated states are dropped.
    void SetFocused(bool focused);
    void NotifyLifecycle(LifecycleEvent e);
    bool lastFocused_ = true;

  private:
    struct Listener {
        int id;
        LifecycleListener fn;
    };
    std::string dataDir_;
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
};

// The window of this build: GLFW on the desktop, the page's canvas in the browser. Null with a
// message in `error` when there is no display or no GL context can be had.
std::unique_ptr<Platform> CreateWindowPlatform(const PlatformConfig& config, std::string* error);

// Runs `frame` until it returns false or a quit is requested. In the browser the loop belongs
// to the page: this returns at once after handing `frame` over, and never comes back to the
// caller's stack, so whatever `frame` uses must outlive the call (heap or static).
void RunMainLoop(Platform& platform, std::function<bool()> frame);
// While the screen is still (nothing drawn for a while) the browser's loop runs on a 60 Hz timer
// instead of animation frames, which costs the page far less; the game steps at the same rate.
// Nothing on the desktop, whose loop paces itself.
void SetStillLoop(bool still);

}  // namespace engine
