/*
 * Gives each mesh its geometry, a box around it and an id from a rising counter. The destructor
 * leaves the id on a shared list, which TakeRetiredIds hands over and empties in one swap, so an
 * id is reported once.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextMeshId{1};
// Never destroyed: meshes held by function statics may die after it would.
std::vector<std::uint64_t>& Retired() {
    static auto* ids = new std::vector<std::uint64_t>();
    return *ids;
}
}  // namespace

Mesh::~Mesh() {
    Retired().push_back(id_);
}

std::vector<std::uint64_t> Mesh::TakeRetiredIds() {
    std::vector<std::uint64_t> out;
    out.swap(Retired());
    return out;
}

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)),
      vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      id_(g_nextMeshId++) {
    if (vertices_.empty()) return;
    // Starting from a real vertex keeps the origin out: x values from 2 to 3 must give 2..3, not
    // 0..3.
    min_[0] = max_[0] = vertices_[0].px;
    min_[1] = max_[1] = vertices_[0].py;
    min_[2] = max_[2] = vertices_[0].pz;
    for (const Vertex& v : vertices_) {
        const float p[3] = {v.px, v.py, v.pz};
        for (int i = 0; i < 3; ++i) {
            min_[i] = std::min(min_[i], p[i]);
            max_[i] = std::max(max_[i], p[i]);
        }
    }
}

}  // namespace engine
