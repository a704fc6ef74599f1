#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace engine {

// The browser backend: a WebGL2 context on the page's canvas (#canvas), sized to the canvas'
// CSS box times the device pixel ratio, with mouse, touch and keys from html5.h. Files the
// preference store writes into the data folder (prefs.json*), and the finished attempts' replays
// (replays/*.hexreplay, the newest 20), are mirrored into localStorage, since the in-memory file
// system is gone when the page is (not for a run that keeps no data). The saved game comes first:
// when localStorage is full, the oldest stored replays make room for it.
class WebPlatform : public Platform {
  public:
    static std::unique_ptr<WebPlatform> Create(const PlatformConfig& config, std::string* error);
    ~WebPlatform() override;

    const char* name() const override { return "web"; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void SwapBuffers() override {}  // the browser presents when the frame callback returns
    int drawableWidth() const override { return width_; }
    int drawableHeight() const override { return height_; }
    int windowWidth() const override { return cssWidth_; }
    int windowHeight() const override { return cssHeight_; }
    double Now() const override;
    bool hasGLContext() const override { return true; }
    bool focused() const override { return lastFocused_; }
    bool fullscreen() const override;
    void SetFullscreen(bool on) override;

    // Copies changed prefs files and new replays to localStorage now (and removes the replays no
    // longer kept). Also done at the first frame after the preference store wrote a file, every
    // few seconds, on focus loss, page hide and unload.
    void SyncStorage();

    // Internals reached from the C callbacks.
    void Push(const PlatformEvent& e) { pending_.push_back(e); }
    void ToDrawable(double clientX, double clientY, float& x, float& y) const;
    void OnFocus(bool focused);
    void OnUnload();
    void OnPageHide();
    void OnResize() { sizeChanged_ = true; }
    bool pointerDown_ = false;
    long primaryTouch_ = -1;

  private:
    WebPlatform(std::string dataDir, bool keepsData);
    void UpdateSize(bool report);
    void SyncReplays();
    // Takes the oldest stored replay out of localStorage (its file stays for this page's life);
    // false when none is stored.
    bool DropOldestStoredReplay();

    std::vector<PlatformEvent> pending_;
    int width_ = 0, height_ = 0;
    int cssWidth_ = 0, cssHeight_ = 0;
    double rectLeft_ = 0, rectTop_ = 0;
    double startMs_ = 0;
    std::map<std::string, std::string> mirrored_;  // path -> content last put in localStorage
    bool storageRefused_ = false;                  // reported until a write succeeds again
    std::set<std::string> storedReplays_;          // replay files in localStorage, oldest first
    std::set<std::string> unstoredReplays_;        // no room for them (or made room for the game)
    static constexpr double kSyncEveryMs = 2000;
    static constexpr int kKeptReplays = 20;  // as many as the game keeps (content/ReplayCapture.h)
    std::uint64_t storeFilesChanged_ = 0;    // PreferenceStore::filesChanged() at the last sync
    double nextSyncMs_ = 0;
    bool sizeChanged_ = false;  // a page event since the size was last read
    bool keepsData_ = true;     // PlatformConfig::keepsData
    bool letterboxed_ = false;  // PlatformConfig::pictureWidth/Height
};

}  // namespace engine
