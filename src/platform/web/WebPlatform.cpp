#include "platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// Canvas box in page coordinates: pointer events come in client coordinates.
EM_JS(void, hx_canvas_rect, (double* out), {
    var c = document.querySelector('#canvas');
    var r = c ? c.getBoundingClientRect() : {left : 0, top : 0, width : 0, height : 0};
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
    HEAPF64[(out >> 3) + 4] = window.devicePixelRatio || 1;
});

// The safe area's insets in CSS pixels (left, top, right, bottom), from the page's probe element
// whose padding is env(safe-area-inset-*); 0 where the browser has none.
EM_JS(void, hx_safe_area, (double* out), {
    var p = document.getElementById('safe-area');
    var s = p ? getComputedStyle(p) : null;
    var px = function(v) {
        var n = s ? parseFloat(s[v]) : 0;
        return isFinite(n) && n > 0 ? n : 0;
    };
    HEAPF64[(out >> 3) + 0] = px('paddingLeft');
    HEAPF64[(out >> 3) + 1] = px('paddingTop');
    HEAPF64[(out >> 3) + 2] = px('paddingRight');
    HEAPF64[(out >> 3) + 3] = px('paddingBottom');
});

// The canvas at a fixed shape (w:h), as large as the viewport allows and centred in it, kept so
// when the viewport changes (a phone turned round, a browser bar shown). The page's background
// shows in the bands beside it.
EM_JS(void, hx_letterbox, (int w, int h), {
    var c = document.querySelector('#canvas');
    if (!c) return;
    var fit = function() {
        var vw = window.innerWidth, vh = window.innerHeight;
        var s = Math.min(vw / w, vh / h);
        c.style.width = (w * s) + 'px';
        c.style.height = (h * s) + 'px';
        c.style.left = ((vw - w * s) / 2) + 'px';
        c.style.top = ((vh - h * s) / 2) + 'px';
    };
    fit();
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    if (window.visualViewport) visualViewport.addEventListener('resize', fit);
});

// localStorage keys are "hexpile:" + the file's path in the in-memory file system. The folder's
// own files here; its replays/ below.
EM_JS(void, hx_storage_restore, (const char* dir), {
    var prefix = 'hexpile:' + UTF8ToString(dir) + '/';
    try {
        for (var i = 0; i < localStorage.length; i++) {
            var key = localStorage.key(i);
            if (key.indexOf(prefix) != 0 || key.indexOf('/', prefix.length) >= 0) continue;
            FS.writeFile(key.substring(8), localStorage.getItem(key));
        }
    } catch (e) {
        console.warn('hexpile: saved data could not be restored: ' + e);
    }
});

// The newest `keep` replays of replays/, by their names (which sort by time); older ones and
// keys that are no replay's name are removed. One that cannot be written costs only itself.
EM_JS(void, hx_replays_restore, (const char* dir, int keep), {
    var folder = UTF8ToString(dir) + '/replays';
    var prefix = 'hexpile:' + folder + '/';
    var digits = function(s) {
        for (var i = 0; i < s.length; i++)
            if (s.charAt(i) < '0' || s.charAt(i) > '9') return false;
        return true;
    };
    // <8 digits>T<6 digits>Z-<4 digits>.hexreplay, as content/ReplayCapture.cpp names them.
    var named = function(n) {
        return n.length == 31 && digits(n.substring(0, 8)) && n.charAt(8) == 'T' &&
               digits(n.substring(9, 15)) && n.substring(15, 17) == 'Z-' && digits(n.substring(17, 21)) &&
               n.substring(21) == '.hexreplay';
    };
    var names = [], stray = [];
    try {
        for (var i = 0; i < localStorage.length; i++) {
            var key = localStorage.key(i);
            if (key.indexOf(prefix) != 0) continue;
            var name = key.substring(prefix.length);
            if (named(name))
                names.push(name);
            else
                stray.push(key);
        }
    } catch (e) {
        console.warn('hexpile: replays could not be listed: ' + e);
        return;
    }
    names.sort();
    var old = names.length > keep ? names.splice(0, names.length - keep) : [];
    if (Module['hexpileSaving'] != false) {
        old.forEach(function(n) { stray.push(prefix + n); });
        stray.forEach(function(k) {
            try {
                localStorage.removeItem(k);
            } catch (e) {
            }
        });
    }
    try {
        FS.mkdir(folder);
    } catch (e) {
    }
    names.forEach(function(n) {
        try {
            FS.writeFile(folder + '/' + n, localStorage.getItem(prefix + n));
        } catch (e) {
            console.warn('hexpile: replay ' + n + ' could not be restored: ' + e);
        }
    });
});

EM_JS(void, hx_storage_remove, (const char* path), {
    if (Module['hexpileSaving'] == false) return;  // another tab holds the profile now
    try {
        localStorage.removeItem('hexpile:' + UTF8ToString(path));
    } catch (e) {
    }
});

// 1 when stored; 0 with the browser's reason in `why` (full, refused, private mode). A tab that
// another tab of the game has taken over (web/index.html) writes nothing: the profile is the
// newer tab's now, and what this one saved before it stopped is already there.
EM_JS(int, hx_storage_save, (const char* path, const char* text, char* why, int whyLen), {
    var p = UTF8ToString(path);
    if (Module['hexpileSaving'] == false) return 1;  // unset (undefined) means saving
    try {
        localStorage.setItem('hexpile:' + p, UTF8ToString(text));
        return 1;
    } catch (e) {
        stringToUTF8(String(e && e.name ? e.name + ': ' + e.message : e), why, whyLen);
        return 0;
    }
});

// pagehide is the last event a closing or navigated-away tab is sure to deliver (mobile
// browsers may skip beforeunload and even visibilitychange).
EM_JS(void, hx_listen_pagehide, (void* user), {
    window.addEventListener(
        'pagehide', function() { _hx_on_pagehide(user); });
    // The page's tab handover saves everything this tab holds before it stops saving.
    Module['hexpileFlush'] = function() {
        _hx_on_pagehide(user);
    };
});

// What can move or resize the canvas, or change the safe area, marks the size to be read again
// at the next frame; nothing is read from the page while none of them fire.
EM_JS(void, hx_listen_resize, (void* user), {
    var changed = function() {
        _hx_on_resize(user);
    };
    window.addEventListener('resize', changed);
    window.addEventListener('orientationchange', changed);
    window.addEventListener('scroll', changed, {passive : true});
    if (window.visualViewport) {
        visualViewport.addEventListener('resize', changed);
        visualViewport.addEventListener('scroll', changed);
    }
    // The canvas' own box (a page style or layout change), and the safe-area probe, whose
    // border box is its padding: the insets.
    if (typeof ResizeObserver != 'undefined') {
        var observer = new ResizeObserver(changed);
        var c = document.querySelector('#canvas');
        if (c) observer.observe(c);
        var probe = document.getElementById('safe-area');
        if (probe) observer.observe(probe, {box : 'border-box'});
    }
    // The pixel ratio (zoom, a window moved to another screen).
    var watchRatio = function() {
        if (!window.matchMedia) return;
        var m = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        if (!m.addEventListener) return;
        m.addEventListener('change',
                           function() {
                               changed();
                               watchRatio();
                           },
                           {once : true});
    };
    watchRatio();
});

bool ReadWhole(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

WebPlatform* Self(void* user) {
    return static_cast<WebPlatform*>(user);
}

PlatformKey KeyFromCode(const char* code) {
    std::string c = code;
    if (c.size() == 4 && c.rfind("Key", 0) == 0 && c[3] >= 'A' && c[3] <= 'Z')
        return static_cast<PlatformKey>(c[3]);
    if (c.size() == 6 && c.rfind("Digit", 0) == 0) return static_cast<PlatformKey>(c[5]);
    if (c.size() >= 2 && c[0] == 'F' && c.size() <= 3) {
        int n = std::atoi(c.c_str() + 1);
        if (n >= 1 && n <= 12) return static_cast<PlatformKey>(static_cast<int>(PlatformKey::F1) + n - 1);
    }
    static const std::pair<const char*, PlatformKey> named[] = {
        {"Space", PlatformKey::Space},
        {"Enter", PlatformKey::Enter},
        {"NumpadEnter", PlatformKey::Enter},
        {"Escape", PlatformKey::Escape},
        {"Tab", PlatformKey::Tab},
        {"Backspace", PlatformKey::Backspace},
        {"Delete", PlatformKey::Delete},
        {"Insert", PlatformKey::Insert},
        {"ArrowRight", PlatformKey::Right},
        {"ArrowLeft", PlatformKey::Left},
        {"ArrowDown", PlatformKey::Down},
        {"ArrowUp", PlatformKey::Up},
        {"PageUp", PlatformKey::PageUp},
        {"PageDown", PlatformKey::PageDown},
        {"Home", PlatformKey::Home},
        {"End", PlatformKey::End},
        {"ShiftLeft", PlatformKey::LeftShift},
        {"ShiftRight", PlatformKey::RightShift},
        {"ControlLeft", PlatformKey::LeftControl},
        {"ControlRight", PlatformKey::RightControl},
        {"AltLeft", PlatformKey::LeftAlt},
        {"AltRight", PlatformKey::RightAlt},
        {"Minus", PlatformKey::Minus},
        {"Equal", PlatformKey::Equal},
        {"Comma", PlatformKey::Comma},
        {"Period", PlatformKey::Period},
        {"Slash", PlatformKey::Slash},
        {"Semicolon", PlatformKey::Semicolon},
        {"Quote", PlatformKey::Apostrophe},
    };
    for (const auto& [name, key] : named)
        if (c == name) return key;
    return PlatformKey::Unknown;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* m, void* user) {
    auto* p = Self(user);
    PlatformEvent e;
    e.time = p->Now();
    e.pointer.button = m->button == 0 ? 0 : m->button == 2 ? 1 : 2;
    p->ToDrawable(m->clientX, m->clientY, e.pointer.x, e.pointer.y);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        e.type = PlatformEventType::PointerDown;
        p->pointerDown_ = true;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // Registered on the window so a release outside the canvas still ends the drag.
        if (!p->pointerDown_) return EM_FALSE;
        e.type = PlatformEventType::PointerUp;
        p->pointerDown_ = false;
    } else {
        e.type = PlatformEventType::PointerMove;
    }
    p->Push(e);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* t, void* user) {
    auto* p = Self(user);
    for (int i = 0; i < t->numTouches; ++i) {
        const EmscriptenTouchPoint& tp = t->touches[i];
        if (!tp.isChanged) continue;
        PlatformEvent e;
        e.time = p->Now();
        e.pointer.pointerId = static_cast<int>(tp.identifier) + 1;
        p->ToDrawable(static_cast<double>(tp.clientX), static_cast<double>(tp.clientY), e.pointer.x,
                      e.pointer.y);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // The first finger down is the game's pointer until it lifts; others are extra.
            if (p->primaryTouch_ < 0) p->primaryTouch_ = tp.identifier;
            e.type = PlatformEventType::PointerDown;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            e.type = PlatformEventType::PointerMove;
        } else {
            e.type = PlatformEventType::PointerUp;
            // The browser took the touch away (a system gesture, a call): not a release.
            e.pointer.cancelled = type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        }
        e.pointer.primary = tp.identifier == p->primaryTouch_;
        if (e.type == PlatformEventType::PointerUp && e.pointer.primary) p->primaryTouch_ = -1;
        p->Push(e);
    }
    return EM_TRUE;  // no page scrolling or zooming, and no emulated mouse events
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* k, void* user) {
    auto* p = Self(user);
    PlatformKey key = KeyFromCode(k->code);
    if (key == PlatformKey::Unknown) return EM_FALSE;
    // Browser shortcuts (reload, developer tools, full screen) stay with the browser.
    if (key >= PlatformKey::F1 && key <= PlatformKey::F12) return EM_FALSE;
    if (k->ctrlKey || k->metaKey) return EM_FALSE;
    PlatformEvent e = PlatformEvent::Key(
        type == EMSCRIPTEN_EVENT_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp, key,
        p->Now());
    e.key.repeat = k->repeat;
    p->Push(e);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* v, void* user) {
    Self(user)->OnFocus(!v->hidden);
    return EM_FALSE;
}

EM_BOOL OnFocusEvent(int type, const EmscriptenFocusEvent*, void* user) {
    Self(user)->OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void* user) {
    Self(user)->OnUnload();
    return nullptr;  // no "leave this page?" question
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void hx_on_pagehide(void* user) {
    static_cast<WebPlatform*>(user)->OnPageHide();
}

extern "C" EMSCRIPTEN_KEEPALIVE void hx_on_resize(void* user) {
    static_cast<WebPlatform*>(user)->OnResize();
}

std::unique_ptr<WebPlatform> WebPlatform::Create(const PlatformConfig& config, std::string* error) {
    std::string dir = config.dataDir.empty() ? DataDir::Default().string() : config.dataDir;
    std::unique_ptr<WebPlatform> p(new WebPlatform(dir, config.keepsData));
    if (config.pictureWidth > 0 && config.pictureHeight > 0) {
        hx_letterbox(config.pictureWidth, config.pictureHeight);
        p->letterboxed_ = true;
    }

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_TRUE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &attrs);
    if (ctx <= 0) {
        if (error) *error = "this browser offers no WebGL 2 context on the canvas";
        return nullptr;
    }
    emscripten_webgl_make_context_current(ctx);
    p->UpdateSize(false);

    void* u = p.get();
    emscripten_set_mousedown_callback(kCanvas, u, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, u, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, u, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, u, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, u, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(u, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_FALSE, OnFocusEvent);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, u, EM_FALSE, OnFocusEvent);
    emscripten_set_beforeunload_callback(u, OnBeforeUnload);
    hx_listen_pagehide(u);
    hx_listen_resize(u);
    return p;
}

WebPlatform::WebPlatform(std::string dataDir, bool keepsData)
    : Platform(std::move(dataDir)), startMs_(emscripten_get_now()), keepsData_(keepsData) {
    std::error_code ec;
    std::filesystem::create_directories(this->dataDir(), ec);
    if (!keepsData_) return;
    hx_storage_restore(this->dataDir().c_str());
    // What was just restored counts as saved already.
    for (const auto& entry : std::filesystem::directory_iterator(this->dataDir(), ec)) {
        std::string text;
        if (entry.is_regular_file(ec) && ReadWhole(entry.path(), text))
            mirrored_[entry.path().string()] = std::move(text);
    }
    hx_replays_restore(this->dataDir().c_str(), kKeptReplays);
    for (const auto& entry : std::filesystem::directory_iterator(this->dataDir() + "/replays", ec))
        if (entry.path().extension() == ".hexreplay") storedReplays_.insert(entry.path().string());
}

WebPlatform::~WebPlatform() {
    SyncStorage();
}

double WebPlatform::Now() const {
    return (emscripten_get_now() - startMs_) / 1000.0;
}

void WebPlatform::UpdateSize(bool report) {
    double r[5] = {0, 0, 0, 0, 1};
    hx_canvas_rect(r);
    rectLeft_ = r[0];
    rectTop_ = r[1];
    // Phones report ratios of 3 and more; 2 is as sharp as the game needs and much cheaper.
    double ratio = std::fmin(r[4], 2.0);
    int cssW = static_cast<int>(std::lround(r[2])), cssH = static_cast<int>(std::lround(r[3]));
    int w = std::max(1, static_cast<int>(std::lround(r[2] * ratio)));
    int h = std::max(1, static_cast<int>(std::lround(r[3] * ratio)));
    cssWidth_ = cssW;
    cssHeight_ = cssH;
    // The insets change with the shape (a phone turned round) and on their own (a browser bar
    // shown): read them on every change. Screen points are CSS pixels (windowWidth), as the
    // insets are; the layout notices new insets itself.
    // A letterboxed picture (a replay) keeps the insets it was recorded with, whatever the
    // page's are: the playback sets them (content/ReplayCapture.h).
    if (!letterboxed_) {
        double inset[4] = {0, 0, 0, 0};
        hx_safe_area(inset);
        Canvas::SetSafeArea({static_cast<float>(inset[0]), static_cast<float>(inset[1]),
                             static_cast<float>(inset[2]), static_cast<float>(inset[3])});
    }
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    if (report) Push(PlatformEvent::Resized(w, h, Now()));
}

void WebPlatform::ToDrawable(double clientX, double clientY, float& x, float& y) const {
    double sx = cssWidth_ > 0 ? static_cast<double>(width_) / cssWidth_ : 1.0;
    double sy = cssHeight_ > 0 ? static_cast<double>(height_) / cssHeight_ : 1.0;
    x = static_cast<float>((clientX - rectLeft_) * sx);
    y = static_cast<float>((clientY - rectTop_) * sy);
}

void WebPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    if (sizeChanged_) {
        sizeChanged_ = false;
        UpdateSize(true);
    }
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // Right after the store put a file in place; the timer catches whatever else wrote one, and
    // retries a refused write.
    if (PreferenceStore::filesChanged() != storeFilesChanged_ || emscripten_get_now() >= nextSyncMs_)
        SyncStorage();
}

void WebPlatform::OnFocus(bool focused) {
    if (focused == lastFocused_) return;
    Push(PlatformEvent::Simple(focused ? PlatformEventType::FocusGained : PlatformEventType::FocusLost,
                               Now()));
    SetFocused(focused);          // listeners save here...
    if (!focused) SyncStorage();  // ...and the result reaches localStorage before the tab sleeps
}

void WebPlatform::OnPageHide() {
    // Like going to the background: listeners save, the result reaches localStorage now. The
    // page may come back from the back-forward cache, so this is no quit.
    OnFocus(false);
    SyncStorage();
}

void WebPlatform::OnUnload() {
    Push(PlatformEvent::Simple(PlatformEventType::Quit, Now()));
    RequestQuit();
    SyncStorage();
}

void WebPlatform::SyncStorage() {
    if (!keepsData_) return;
    storeFilesChanged_ = PreferenceStore::filesChanged();
    nextSyncMs_ = emscripten_get_now() + kSyncEveryMs;
    // The files are a few kilobytes: comparing contents is cheap and, unlike the in-memory file
    // system's one-second timestamps, never misses a quick second save.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir(), ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("prefs.json", 0) != 0 || name.find(".tmp") != std::string::npos) continue;
        if (!entry.is_regular_file(ec)) continue;
        std::string text;
        if (!ReadWhole(entry.path(), text)) continue;
        auto& known = mirrored_[entry.path().string()];
        if (known == text) continue;
        char why[256] = {};
        // The saved game comes before the replays: the oldest make room for it.
        bool saved = hx_storage_save(entry.path().c_str(), text.c_str(), why, sizeof why);
        while (!saved && DropOldestStoredReplay())
            saved = hx_storage_save(entry.path().c_str(), text.c_str(), why, sizeof why);
        if (saved) {
            known = std::move(text);
            if (storageRefused_) Log::Info("Browser storage takes the saved data again");
            storageRefused_ = false;
            continue;
        }
        // The file (and the store behind it) keeps the data in memory and every later sync tries
        // again; saying so on every frame would drown the log.
        if (!storageRefused_)
            Log::Error("Browser storage refused " + entry.path().string() + " (" + why +
                       "); the game keeps its data in memory and tries again");
        storageRefused_ = true;
    }
    SyncReplays();
}

void WebPlatform::SyncReplays() {
    // A replay file is written once (under a temporary name, then renamed) and never changed:
    // names are enough to tell what is new and what is gone.
    std::error_code ec;
    std::set<std::string> now;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir() + "/replays", ec))
        if (entry.path().extension() == ".hexreplay" && entry.is_regular_file(ec))
            now.insert(entry.path().string());
    // Removed from the folder (only the newest are kept): removed from storage.
    for (auto it = storedReplays_.begin(); it != storedReplays_.end();) {
        if (now.count(*it)) {
            ++it;
            continue;
        }
        hx_storage_remove(it->c_str());
        it = storedReplays_.erase(it);
    }
    for (const std::string& path : now) {
        if (storedReplays_.count(path) || unstoredReplays_.count(path)) continue;
        std::string text;
        if (!ReadWhole(path, text)) continue;
        char why[256] = {};
        bool saved = hx_storage_save(path.c_str(), text.c_str(), why, sizeof why);
        // Older replays make room for a newer one, never the other way round.
        while (!saved && !storedReplays_.empty() && *storedReplays_.begin() < path &&
               DropOldestStoredReplay())
            saved = hx_storage_save(path.c_str(), text.c_str(), why, sizeof why);
        if (saved) {
            storedReplays_.insert(path);
            continue;
        }
        unstoredReplays_.insert(path);
        Log::Warning("Browser storage has no room for the replay " + path + " (" + why +
                     "); it is in the replays list until the page is closed");
    }
}

bool WebPlatform::DropOldestStoredReplay() {
    if (storedReplays_.empty()) return false;
    const std::string oldest = *storedReplays_.begin();
    hx_storage_remove(oldest.c_str());
    storedReplays_.erase(storedReplays_.begin());
    unstoredReplays_.insert(oldest);
    Log::Warning("Browser storage is full: the replay " + oldest + " was taken out to make room");
    return true;
}

bool WebPlatform::fullscreen() const {
    EmscriptenFullscreenChangeEvent s{};
    return emscripten_get_fullscreen_status(&s) == EMSCRIPTEN_RESULT_SUCCESS && s.isFullscreen;
}

void WebPlatform::SetFullscreen(bool on) {
    if (on)
        emscripten_request_fullscreen(kCanvas, EM_TRUE);  // honoured inside the next user gesture
    else
        emscripten_exit_fullscreen();
}

std::unique_ptr<Platform> CreateWindowPlatform(const PlatformConfig& config, std::string* error) {
    return WebPlatform::Create(config, error);
}

namespace {
void RunFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if (!(*frame)()) emscripten_cancel_main_loop();
}
}  // namespace

void RunMainLoop(Platform&, std::function<bool()> frame) {
    // Kept for the page's lifetime: the loop calls it long after this function is gone.
    auto* kept = new std::function<bool()>(std::move(frame));
    // The page tells a game that runs from one that stopped at its command line.
    EM_ASM({ Module.hexpileRunning = true; });
    emscripten_set_main_loop_arg(RunFrame, kept, 0, 1);
}

void SetStillLoop(bool still) {
    if (still)
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 16);
    else
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

}  // namespace engine
