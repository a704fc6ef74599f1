#include "content/Scenes.h"

#include "content/RenderTestScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterAllScenes(engine::SceneManager& scenes) {
    // One line per scene builder.
    RegisterRenderTestScene(scenes);
}

}  // namespace content
