#pragma once

namespace engine {

// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C, a closed terminal) end the game through
// its quit path, so what the player has is saved, instead of killing it mid-frame. The handler
// only records the signal; the window backend polls it once per frame and asks to quit. A
// second signal while the first is pending ends the process at once, as usual.
class QuitSignals {
  public:
    static void Install();
    // The signal that asked to quit since the last call, or 0.
    static int Take();
    static const char* Name(int signal);
};

}  // namespace engine
