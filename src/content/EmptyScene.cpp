/*
 * Builds a scene of a single camera, ten units back on z, with the origin straight ahead.
 */
#include "content/EmptyScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace content {

void BuildEmptyScene(engine::Engine& engine) {
    engine::GameObject* camera = engine.CreateGameObject("Main Camera");
    camera->transform().SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    camera->AddComponent<engine::Camera>();
}

}  // namespace content
