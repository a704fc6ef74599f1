#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;

// The component's listed fields (ENGINE_FIELDS) as a JSON object, name -> value. References
// read {"id": object id} plus "component" when they point at a component or transform; null
// when unset or destroyed.
nlohmann::json FieldsToJson(const Component& component);

}  // namespace engine
