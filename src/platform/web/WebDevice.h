#pragma once

namespace engine {

// The browser's device facilities: the vibration motor (navigator.vibrate, where the browser
// has one) and the page's online state (navigator.onLine).
void WebVibrate(int milliseconds);
bool WebOnline();

}  // namespace engine
