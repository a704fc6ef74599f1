#pragma once

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kSoundTestScene = "SoundTest";

// A listening page for QA: the menu tune starts at once, and one button per game clip plays it
// (the two tunes switch the music). Every sound goes through the game's sound manager.
void BuildSoundTestScene(engine::Engine& e);

}  // namespace content
