#pragma once

namespace engine {
class GameObject;
}

namespace Morvane {
class SoundsManagerForTemplate;
}

namespace content {

// Puts the template's sound table on a board's root, one synthesised clip per event, and makes
// sure the scene has the template's effect player (an "AudioManager" object) to play them.
Morvane::SoundsManagerForTemplate* AddTemplateSounds(engine::GameObject& boardRoot);

}  // namespace content
