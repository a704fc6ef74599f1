#pragma once

namespace engine {
class Engine;
}

namespace content {

// "AppIcon": the game's icon (the title's pile of pieces on the sky) filling a square screen.
// `make web` renders it with `hexpile shot --scene AppIcon --size 512x512` for the browser's app
// manifest, so the installed game's icon is drawn by the game's own code.
void BuildAppIcon(engine::Engine& e);

}  // namespace content
