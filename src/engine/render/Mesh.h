#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One vertex of a generated mesh. For lit meshes uv carries shading hints rather than texture
// coordinates: uv.x = 0 on caps (top/bottom), 1 on sides; uv.y on caps = distance from the rim
// (0 at the border, 1 at the centre), on sides = height fraction (0 bottom, 1 top). The lit
// shader uses them for the soft rim and the per-piece side gradient that makes stacks readable.
struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

// The top cap of a prism, for piles of equal prisms. With another copy standing on it the cap's
// middle cannot be seen (a thin gap shows only its rim), and a software rasteriser would still
// pay for every one of its pixels: the renderer then skips the first `middleIndexCount` indices.
struct PileCap {
    std::uint32_t middleIndexCount = 0;  // 0: the mesh has no such cap
    float top = 0;                       // local y of the cap and of the mesh's bottom
    float bottom = 0;
    float band = 0;  // width of the rim drawn around the middle (local units)
};

// Immutable geometry shared by any number of renderers. The id keys GPU buffers and batches.
class Mesh {
  public:
    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Ids of meshes destroyed since the last call; GPU devices free their buffers with it.
    static std::vector<std::uint64_t> TakeRetiredIds();

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::uint64_t id() const { return id_; }
    // Local-space axis-aligned box of the vertices.
    const float* boundsMin() const { return min_; }
    const float* boundsMax() const { return max_; }
    const PileCap& pileCap() const { return pileCap_; }
    // Set by the factory before the mesh is shared.
    void SetPileCap(const PileCap& cap) { pileCap_ = cap; }

  private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint64_t id_;
    float min_[3] = {0, 0, 0};
    float max_[3] = {0, 0, 0};
    PileCap pileCap_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
