#include "platform/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {

volatile std::sig_atomic_t g_pending = 0;

#ifndef __EMSCRIPTEN__
void OnSignal(int signal) {
    g_pending = signal;
    // The next one is not ours to soften: a stuck quit path must still be interruptible.
    std::signal(signal, SIG_DFL);
}
#endif

}  // namespace

void QuitSignals::Install() {
#ifndef __EMSCRIPTEN__
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
#endif
}

int QuitSignals::Take() {
    const int s = g_pending;
    g_pending = 0;
    return s;
}

const char* QuitSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace engine
