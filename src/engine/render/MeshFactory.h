#pragma once

#include "engine/render/Mesh.h"

namespace engine {

// Meshes generated in code (no asset files). All are centred on the origin unless noted;
// +Y is up, the board lies in the XZ plane.
class MeshFactory {
  public:
    // Pointy-top hexagonal prism (a corner points along +Z) with circumradius `radius`, from
    // y = 0 to y = height, so a piece placed at a stack point sits on it.
    static MeshPtr HexPrism(float radius = 1.0f, float height = 0.1f);
    // Flat hexagonal ring (same orientation as HexPrism) of the given band width, from y = 0 to
    // y = height: the outline drawn around a highlighted cell or a lifted piece.
    static MeshPtr HexOutline(float radius = 1.0f, float width = 0.12f, float height = 0.02f);
    // Upright cylinder (coin) from y = 0 to y = height.
    static MeshPtr Cylinder(float radius = 0.5f, float height = 0.1f, int segments = 32);
    // Box centred on the origin.
    static MeshPtr Box(float sx = 1.0f, float sy = 1.0f, float sz = 1.0f);
    // Quad in the XY plane facing -Z (towards a default camera), uv 0..1, centred.
    static MeshPtr Quad(float width = 1.0f, float height = 1.0f);
    // Flat rounded rectangle in the XY plane facing -Z, for panels and buttons; uv 0..1.
    static MeshPtr RoundedPanel(float width, float height, float cornerRadius, int cornerSegments = 6);

    // Shared unit instances, built once (hex piece, unit quad...).
    static const MeshPtr& UnitQuad();
};

}  // namespace engine
