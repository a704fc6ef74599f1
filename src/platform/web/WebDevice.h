#pragma once

#include <functional>
#include <string>

namespace engine {

// The browser's device facilities: the vibration motor (navigator.vibrate, where the browser
// has one) and the page's online state (navigator.onLine).
void WebVibrate(int milliseconds);
bool WebOnline();

// Links to this page with a fragment (`#<key>=<value>`; the value is base64url, nothing to
// escape): the page's own address (origin and path, no query) and the fragment. A fragment never
// reaches a server.
//
// Share hands the link to the player: the system's share sheet where the browser has one
// (navigator.share), else the clipboard, else a box over the game showing the link to copy by
// hand; the page's console gets "hexpile: share link <url>" in every case. `done` is called later,
// on the main thread, with how it went.
enum class ShareOutcome { Shared, Copied, Shown, Cancelled };
void WebShareLink(const std::string& key, const std::string& value, std::function<void(ShareOutcome)> done);
// Opens the link in a new tab (this one keeps playing); where the browser refuses a new tab,
// in this one.
void WebOpenLink(const std::string& key, const std::string& value);

// A function the page (and its tests) can call: Module.hexpileQuery(name, arg) returns
// answer(name, arg), a text.
void WebSetPageQuery(std::function<std::string(const std::string& name, const std::string& arg)> answer);

}  // namespace engine
