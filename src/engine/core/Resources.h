#pragma once

#include <string>

namespace engine {

class GameObject;

class Resources {
  public:
    // The current engine's template by name; nullptr (and a warning) when there is none.
    static const GameObject* Load(const std::string& name);
};

}  // namespace engine
