#pragma once

namespace content {

// Teaches the state dump (`hexpile sim`) the colour and text of the engine's renderer and UI
// components, and where UI elements sit on the screen (their rect's centre, not a camera
// projection). Idempotent; the runner calls it before every run.
void RegisterStateReporters();

}  // namespace content
