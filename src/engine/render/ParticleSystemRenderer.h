#pragma once

#include "engine/core/ComponentT.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the live particles of the ParticleSystem on the same object as soft camera-facing dots.
// Its material colour (material()->SetColor) tints them all; it starts with its own
// "Particles" material.
class ParticleSystemRenderer : public ComponentT<ParticleSystemRenderer, Renderer> {
  public:
    ParticleSystemRenderer();
    Bounds bounds() const override;
    void Collect(RenderCollector& out) override;
    ENGINE_FIELDS()
};

}  // namespace engine
