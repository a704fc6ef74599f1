#include "platform/web/WebDevice.h"

#include <emscripten.h>

namespace engine {

namespace {

EM_JS(void, hx_vibrate, (int ms), {
    if (typeof navigator != = 'undefined' && navigator.vibrate) navigator.vibrate(ms);
});

EM_JS(int, hx_online, (),
      { return (typeof navigator == = 'undefined' || navigator.onLine != = false) ? 1 : 0; });

}  // namespace

void WebVibrate(int milliseconds) {
    hx_vibrate(milliseconds);
}

bool WebOnline() {
    return hx_online() != 0;
}

}  // namespace engine
