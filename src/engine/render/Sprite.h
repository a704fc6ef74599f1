#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

// A named rectangle of an atlas texture. uv = (u0, v0, u1, v1), v0 at the bottom edge.
struct Sprite {
    std::string name;
    TexturePtr texture;
    float uv[4] = {0, 0, 1, 1};
    float aspect = 1.0f;  // width / height
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
