/*
 * Keeps a constant table of scene names and builder functions and registers it row by row;
 * builders are plain function pointers, so they can't carry captured state.
 */
#include "content/SceneCatalog.h"

#include <functional>

#include "content/EmptyScene.h"
#include "content/ShowcaseScene.h"
#include "engine/core/Engine.h"

namespace content {

namespace {

struct SceneRow {
    const char* name;
    void (*build)(engine::Engine&);
};

const SceneRow kScenes[] = {
    {"Empty", BuildEmptyScene},
    {"Showcase", BuildShowcase},
};

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    for (const SceneRow& row : kScenes) scenes.RegisterScene(row.name, row.build);
}

}  // namespace content
