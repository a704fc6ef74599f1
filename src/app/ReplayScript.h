#pragma once

#include "app/SimScript.h"

namespace content {
struct Replay;
}

namespace app {

// A replay's input as a sim script: each event at the frame of its step (frame F is step F of
// the attempt), pointer points in the replay's screen units, a paid reward as the script's
// `game.adReward`.
SimScript ReplayToScript(const content::Replay& replay);

}  // namespace app
