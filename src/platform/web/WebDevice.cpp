#include "platform/web/WebDevice.h"

#include <emscripten.h>

namespace engine {

namespace {

// The bodies are JavaScript read through C tokens: == and != only (a === would reach the page as
// "== ="), and clang-format kept away from them.
// clang-format off
EM_JS(void, hx_vibrate, (int ms), {
    if (typeof navigator != 'undefined' && navigator.vibrate) navigator.vibrate(ms);
});

EM_JS(int, hx_online, (), {
    return (typeof navigator == 'undefined' || navigator.onLine != false) ? 1 : 0;
});
// clang-format on

}  // namespace

void WebVibrate(int milliseconds) {
    hx_vibrate(milliseconds);
}

bool WebOnline() {
    return hx_online() != 0;
}

}  // namespace engine
