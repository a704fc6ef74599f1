/*
 * Connects the game to browser features through small JavaScript bodies and two exported C
 * functions that the page calls back. A share stores its callback under a fresh number, passes
 * that number to JavaScript, and gets it back with the outcome once the browser's promise settles
 * or the link box is shown. Page queries travel the other way: JavaScript writes the arguments
 * into static C buffers, then calls in for the answer. The link helpers must be defined on Module
 * before a link is shared or opened.
 */
#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include <map>
#include <utility>

namespace engine {

namespace {

// The bodies are JavaScript read through C tokens: == and != only (a === would reach the page as
// "== ="), no arrow functions, and clang-format kept away from them.
// clang-format off
EM_JS(void, hx_vibrate, (int ms), {
    if (typeof navigator != 'undefined' && navigator.vibrate) navigator.vibrate(ms);
});

// Only an explicit false means offline; a missing navigator or an undefined onLine counts as
// online.
EM_JS(int, hx_online, (), {
    return (typeof navigator == 'undefined' || navigator.onLine != false) ? 1 : 0;
});

// The page's address with the fragment: origin and path only, so a query (a test's ?seed=7) is
// not part of what is shared.
EM_JS(void, hx_link_define, (), {
    if (Module['hexpileLink']) return;
    Module['hexpileLink'] = function(key, value) {
        // With key "replay" and value "abc", the result is the page's origin and path followed by
        // "#replay=abc".
        return location.origin + location.pathname + '#' + key + '=' + value;
    };
    // Where neither the share sheet nor the clipboard takes the link: a box over the game with
    // the link selected, to copy by hand.
    Module['hexpileShowLink'] = function(url) {
        // The box is built once and found again by its id; closing merely hides it, so later
        // shares just swap the link.
        var box = document.getElementById('share-box');
        if (!box) {
            box = document.createElement('div');
            box.id = 'share-box';
            box.setAttribute('role', 'dialog');
            box.style.cssText = 'position:fixed;left:5%;right:5%;top:30%;z-index:20;padding:1em;' +
                'background:#fff;color:#1d3557;border-radius:12px;font:16px sans-serif;' +
                'box-shadow:0 4px 24px rgba(0,0,0,.35)';
            var words = document.createElement('p');
            words.textContent = 'Copy this link to share the replay:';
            var field = document.createElement('input');
            field.readOnly = true;
            field.style.cssText = 'width:100%;box-sizing:border-box;font:14px monospace';
            var close = document.createElement('button');
            close.textContent = 'Close';
            close.style.cssText = 'margin-top:.8em;font:16px sans-serif;padding:.5em 1.5em';
            close.onclick = function() { box.style.display = 'none'; };
            box.appendChild(words);
            box.appendChild(field);
            box.appendChild(close);
            document.body.appendChild(box);
        }
        var input = box.querySelector('input');
        input.value = url;
        box.style.display = 'block';
        input.focus();
        input.select();
    };
});

// Outcomes: 0 shared, 1 copied, 2 shown, 3 cancelled by the player.
EM_JS(void, hx_share_link, (const char* key, const char* value, int id), {
    var url = Module['hexpileLink'](UTF8ToString(key), UTF8ToString(value));
    console.log('hexpile: share link ' + url);
    var done = function(outcome) { _hx_share_done(id, outcome); };
    var copy = function() {
        // Browsers offer clipboard writing only in secure contexts, so elsewhere the link box is
        // shown directly.
        if (navigator.clipboard && navigator.clipboard.writeText && window.isSecureContext) {
            // A refused write falls back to the box and reports 2 instead of 1.
            navigator.clipboard.writeText(url).then(function() { done(1); }, function() {
                Module['hexpileShowLink'](url);
                done(2);
            });
        } else {
            Module['hexpileShowLink'](url);
            done(2);
        }
    };
    if (navigator.share) {
        // AbortError means the player dismissed the sheet, so nothing else is tried. Other
        // failures go on to the clipboard, and from there possibly to the box.
        navigator.share({title : 'Hexpile replay', url : url}).then(function() { done(0); }, function(e) {
            if (e && e.name == 'AbortError') done(3);
            else copy();
        });
    } else {
        copy();
    }
});

EM_JS(void, hx_open_link, (const char* key, const char* value), {
    var url = Module['hexpileLink'](UTF8ToString(key), UTF8ToString(value));
    console.log('hexpile: open link ' + url.length + ' characters');
    var tab = window.open(url, '_blank');
    if (tab) {
        // Cuts the new tab's handle back to this page.
        tab.opener = null;
    } else {
        // Changing only the fragment doesn't load a page again, so the reload is needed for the
        // link to take effect.
        location.href = url;
        location.reload();
    }
});

EM_JS(void, hx_query_define, (char* name, int nameLen, char* arg, int argLen), {
    Module['hexpileQuery'] = function(n, a) {
        // stringToUTF8 cuts to the buffer size, terminator included: at most 63 bytes of name and
        // 255 of argument.
        stringToUTF8(String(n), name, nameLen);
        stringToUTF8(String(a), arg, argLen);
        return UTF8ToString(_hx_query_answer());
    };
});
// clang-format on

std::map<int, std::function<void(ShareOutcome)>>& PendingShares() {
    // A function-local static, so it is created on first use and entries survive until their
    // outcome arrives.
    static std::map<int, std::function<void(ShareOutcome)>> pending;
    return pending;
}

// Shared by the page and the game. JavaScript keeps the addresses of name and arg, so the object
// must stay in static storage.
struct PageQuery {
    char name[64] = {};
    char arg[256] = {};
    std::string answer;
    std::function<std::string(const std::string&, const std::string&)> fn;
};
PageQuery& Query() {
    static PageQuery q;
    return q;
}

}  // namespace

// C linkage and the keepalive mark let JavaScript reach this as _hx_share_done.
extern "C" EMSCRIPTEN_KEEPALIVE void hx_share_done(int id, int outcome) {
    auto& pending = PendingShares();
    auto it = pending.find(id);
    if (it == pending.end()) return;
    // The callback is moved out and its entry erased before the call, so it may start another
    // share, and a repeated report for the same number is ignored.
    std::function<void(ShareOutcome)> done = std::move(it->second);
    pending.erase(it);
    // Numbers follow the order of ShareOutcome; one outside 0 to 3, such as 7, is treated as
    // Shown.
    if (outcome < 0 || outcome > 3) outcome = 2;
    if (done) done(static_cast<ShareOutcome>(outcome));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* hx_query_answer() {
    PageQuery& q = Query();
    // The text is kept in the static object because the returned pointer must outlive this call;
    // it holds until the next query. Without a function set, the answer is empty.
    q.answer = q.fn ? q.fn(q.name, q.arg) : std::string();
    return q.answer.c_str();
}

void WebVibrate(int milliseconds) {
    hx_vibrate(milliseconds);
}

bool WebOnline() {
    return hx_online() != 0;
}

void WebShareLink(const std::string& key, const std::string& value, std::function<void(ShareOutcome)> done) {
    static int next = 0;
    const int id = ++next;
    // Stored before JavaScript runs, because the link box can report its outcome before
    // hx_share_link returns.
    PendingShares()[id] = std::move(done);
    hx_link_define();
    hx_share_link(key.c_str(), value.c_str(), id);
}

void WebOpenLink(const std::string& key, const std::string& value) {
    hx_link_define();
    hx_open_link(key.c_str(), value.c_str());
}

void WebSetPageQuery(std::function<std::string(const std::string& name, const std::string& arg)> answer) {
    PageQuery& q = Query();
    q.fn = std::move(answer);
    hx_query_define(q.name, sizeof q.name, q.arg, sizeof q.arg);
}

}  // namespace engine
