#include "engine/render/RenderCollector.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

RenderCollector::RenderCollector(const CameraProjection& camera)
    : camera_(camera), forward_(camera.rotation * Vector3::forward) {}

DrawState DrawState::Of(const Material& m) {
    return {m.texture().get(), m.shader(), m.blend(), !m.doubleSided(), m.renderQueue()};
}

InstanceData& RenderCollector::Add(const Mesh& mesh, const DrawState& state, const Matrix4x4& model,
                                   Color color, const float* uvRect, int sortingOrder) {
    RenderItem it;
    it.mesh = &mesh;
    it.texture = state.texture;
    it.shader = state.shader;
    it.blend = state.blend;
    it.cull = state.cull;
    it.queue = state.queue;
    it.sortingOrder = sortingOrder;
    const Vector3 p = model.GetPosition();
    it.depth = Vector3::Dot(p - camera_.position, forward_);
    it.order = static_cast<std::uint32_t>(items_.size());
    std::memcpy(it.data.model, model.m, sizeof it.data.model);
    it.data.color[0] = color.r;
    it.data.color[1] = color.g;
    it.data.color[2] = color.b;
    it.data.color[3] = color.a;
    static const float kFull[4] = {0, 0, 1, 1};
    std::memcpy(it.data.uvRect, uvRect ? uvRect : kFull, sizeof it.data.uvRect);
    items_.push_back(it);
    return items_.back().data;
}

namespace {
// Everything that forces a separate draw call.
auto StateKey(const RenderItem& i) {
    return std::make_tuple(static_cast<int>(i.shader), i.texture, i.mesh, static_cast<int>(i.blend), i.cull);
}
bool SameBatch(const RenderItem& a, const RenderItem& b) {
    return StateKey(a) == StateKey(b);
}
}  // namespace

void RenderCollector::BuildPass(RenderPass& pass) {
    const Matrix4x4 vp = camera_.viewProjection();
    std::memcpy(pass.viewProj, vp.m, sizeof pass.viewProj);
    pass.instances.clear();
    pass.batches.clear();

    std::vector<const RenderItem*> opaque, transparent;
    for (const RenderItem& i : items_) (i.blend == BlendMode::Opaque ? opaque : transparent).push_back(&i);

    std::stable_sort(opaque.begin(), opaque.end(), [](const RenderItem* a, const RenderItem* b) {
        if (a->queue != b->queue) return a->queue < b->queue;
        const auto ka = StateKey(*a), kb = StateKey(*b);
        if (ka != kb) return ka < kb;
        return a->depth < b->depth;  // front to back
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const RenderItem* a, const RenderItem* b) {
        if (a->queue != b->queue) return a->queue < b->queue;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        const auto ka = StateKey(*a), kb = StateKey(*b);
        if (ka != kb) return ka < kb;
        if (a->depth != b->depth) return a->depth > b->depth;  // back to front
        return a->order < b->order;
    });

    pass.instances.reserve(items_.size());
    auto emit = [&](const std::vector<const RenderItem*>& list, bool depthWrite) {
        for (size_t i = 0; i < list.size();) {
            size_t j = i + 1;
            while (j < list.size() && SameBatch(*list[i], *list[j]) && list[j]->queue == list[i]->queue &&
                   list[j]->sortingOrder == list[i]->sortingOrder)
                ++j;
            DrawBatch b;
            b.mesh = list[i]->mesh;
            b.texture = list[i]->texture;
            b.shader = list[i]->shader;
            b.blend = list[i]->blend;
            b.cull = list[i]->cull;
            b.depthTest = true;
            b.depthWrite = depthWrite;
            b.first = static_cast<std::uint32_t>(pass.instances.size());
            b.count = static_cast<std::uint32_t>(j - i);
            for (size_t k = i; k < j; ++k) pass.instances.push_back(list[k]->data);
            pass.batches.push_back(b);
            i = j;
        }
    };
    // Opaque batches of one queue go nearest first too (the pieces before the cells under them).
    std::vector<std::pair<size_t, size_t>> groups;  // [begin, end) in `opaque`
    for (size_t i = 0; i < opaque.size();) {
        size_t j = i + 1;
        while (j < opaque.size() && SameBatch(*opaque[i], *opaque[j]) && opaque[j]->queue == opaque[i]->queue)
            ++j;
        groups.emplace_back(i, j);
        i = j;
    }
    std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
        const RenderItem *x = opaque[a.first], *y = opaque[b.first];
        return x->queue != y->queue ? x->queue < y->queue : x->depth < y->depth;
    });
    std::vector<const RenderItem*> ordered;
    ordered.reserve(opaque.size());
    for (const auto& [begin, end] : groups)
        ordered.insert(ordered.end(), opaque.begin() + begin, opaque.begin() + end);
    emit(ordered, true);
    emit(transparent, false);
}

}  // namespace engine
