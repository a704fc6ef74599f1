#pragma once

namespace app {

// What the replays list's buttons do in a window or a page (content/ReplayList.h). The desktop
// offers Watch: `hexpile play --replay FILE` in a window of its own, beside the game. It has no
// Share: without a page there is no address to make a link from (the replay file in replays/ is
// what a desktop player can send). The browser offers both: Watch opens the replay's link in a
// new tab, which plays it back; Share makes the link and hands it to the player.
void InstallReplayActions();

}  // namespace app
