#pragma once

#include "morvane/Host.h"

namespace Morvane {

// The host of showcase boards, which run without the game: when a board's check queue runs dry
// it runs the clearing test on every active cell of the scene, as the game's gameplay controller
// does for its board. Everything else keeps the default (no power-ups, level 0, no haptics).
class ShowcaseHost : public Host {
  public:
    void StartFindingSameStackAndDeletionProcess() override;

    // One shared instance for the showcase scenes.
    static ShowcaseHost& Shared();
};

}  // namespace Morvane
