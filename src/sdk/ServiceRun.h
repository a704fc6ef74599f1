#pragma once

namespace sdk {

// Start of a run (`play`, each `sim` run, also several in one test process): forgets what the
// stand-ins learnt in an earlier run (ad network state and banner views, consent status of this run, queued
// answers). Stored answers in the preference store are kept. Call after ServiceSettings are set.
void BeginServicesRun();

// The sim script actions of the stand-ins (docs/sim.md), e.g. {"frame": 90, "appState":
// "background"}: the window loses (background) or regains (foreground) the focus.
void RegisterServiceSimActions();

}  // namespace sdk
