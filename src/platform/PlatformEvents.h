#pragma once

// The event records moved into the engine's input (engine/input/PlatformEvents.h); this name
// stays for platform-side code written before the move.
#include "engine/input/PlatformEvents.h"
