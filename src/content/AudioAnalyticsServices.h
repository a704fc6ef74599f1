#pragma once

#include <string>

namespace content {

// Starts install attribution the way the game allows it: only once the whole consent flow has
// ended (the tracking step, and the advertising form answered, not required or failed; at once if
// the flow has ended, otherwise when it does), telling it the answers the player really gave
// (unknown counts as "not consented") and this install's own random customer id
// (sdk::InstallId) instead of one shared by every install.
void StartAttribution();

// Hands the game manager's service slots (GameServices) the analytics wrapper, attribution,
// haptics, reachability and sound, and lets the tracking step accept through the game manager.
// Called once when the scenes are registered; safe to call again.
void WireAudioAnalyticsServices();

}  // namespace content
