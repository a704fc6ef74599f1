#pragma once

namespace engine {
class Engine;
}

namespace content {

// "Empty": nothing but a main camera looking down +Z at the origin. The baseline for headless
// runs and for tests of the runner itself.
void BuildEmptyScene(engine::Engine& engine);

}  // namespace content
