/*
 * Turns a template name into a pointer from the current engine's library, warning on a miss.
 */
#include "engine/core/Resources.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

const GameObject* Resources::Load(const std::string& name) {
    const GameObject* t = Engine::Current().templates().Get(name);
    if (!t) Log::Warning("Resources.Load: no template named '" + name + "'");
    return t;
}

}  // namespace engine
