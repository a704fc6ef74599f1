/*
 * Turns the meshes submitted for one camera into instanced draw batches. Add flattens draw state,
 * transform and depth into an item; BuildPass then marks covered prisms, sorts pointers to the
 * items and writes instances and batches into the pass, opaque ones first. Marking has to precede
 * sorting because the mark is part of the batching key. Nothing here clears the item list, so a
 * pass covers all items added since construction, and the list must not grow while BuildPass holds
 * pointers into it.
 */
#include "engine/render/RenderCollector.h"

#include <algorithm>
#include <cmath>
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
    // Signed distance along the view axis, not straight-line distance: with the camera at the
    // origin looking along +Z, a model at (3, 0, 7) gets depth 7.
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
    // The pile mark belongs in the key because a batch has a single index range, so whole and
    // cap-less prisms cannot share one. The queue is not in it, so callers compare that
    // separately.
    return std::make_tuple(static_cast<int>(i.shader), i.texture, i.mesh, static_cast<int>(i.blend), i.cull,
                           i.underPile);
}

float Dot3(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// `v` in the local axes of a TRS matrix (columns 0-2; false when they are not orthogonal).
bool ToLocal(const float* m, const float* v, float* out) {
    const float* c[3] = {m, m + 4, m + 8};
    for (int i = 0; i < 3; ++i) {
        const float len2 = Dot3(c[i], c[i]);
        if (len2 < 1e-12f) return false;
        // Dividing by the squared length also removes the scale: along an axis of length 2, a
        // world offset of 3 gives 3 x 2 / 4 = 1.5 local units.
        out[i] = Dot3(v, c[i]) / len2;
    }
    const float tol = 1e-4f;
    // The projections above equal the local coordinates only for perpendicular axes. Scaling the
    // tolerance by both lengths makes it a limit on the cosine of the angle, whatever the object's
    // size.
    return std::fabs(Dot3(c[0], c[1])) <= tol * std::sqrt(Dot3(c[0], c[0]) * Dot3(c[1], c[1])) &&
           std::fabs(Dot3(c[0], c[2])) <= tol * std::sqrt(Dot3(c[0], c[0]) * Dot3(c[2], c[2])) &&
           std::fabs(Dot3(c[1], c[2])) <= tol * std::sqrt(Dot3(c[1], c[1]) * Dot3(c[2], c[2]));
}

bool SameAxes(const float* a, const float* b) {
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            if (std::fabs(a[col * 4 + row] - b[col * 4 + row]) > 1e-5f) return false;
    return true;
}
}  // namespace

void RenderCollector::MarkPiles() {
    // Piles are columns of equal prisms: group candidates by mesh and world x/z, low to high.
    struct Entry {
        RenderItem* item;
        long long qx, qz;
        float y;
    };
    std::vector<Entry> piles;
    for (RenderItem& i : items_) {
        i.underPile = false;
        if (i.blend != BlendMode::Opaque || !i.mesh || i.mesh->pileCap().middleIndexCount == 0) continue;
        const float* m = i.data.model;
        // Rounding to thousandths lets small float differences share a column: 1.2004 and 1.1996
        // both become 1200.
        piles.push_back({&i, std::llround(m[12] * 1000.0f), std::llround(m[14] * 1000.0f), m[13]});
    }
    if (piles.size() < 2) return;
    std::sort(piles.begin(), piles.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.item->mesh, a.qx, a.qz, a.y) < std::tie(b.item->mesh, b.qx, b.qz, b.y);
    });
    // Sorting put each column in rising height, so comparing neighbours is enough, and the last
    // prism of a column keeps its whole cap.
    for (size_t k = 0; k + 1 < piles.size(); ++k) {
        const Entry &lower = piles[k], &upper = piles[k + 1];
        if (lower.item->mesh != upper.item->mesh || lower.qx != upper.qx || lower.qz != upper.qz) continue;
        const float* m = lower.item->data.model;
        // A copy turned or scaled differently may leave part of the cap below it uncovered.
        if (!SameAxes(m, upper.item->data.model)) continue;
        const PileCap& cap = lower.item->mesh->pileCap();
        const float d[3] = {upper.item->data.model[12] - m[12], upper.item->data.model[13] - m[13],
                            upper.item->data.model[14] - m[14]};
        float local[3];
        // The offset is measured in the lower prism's own axes and units, so a sideways shift is
        // caught on scaled models too.
        if (!ToLocal(m, d, local) || std::fabs(local[0]) > 1e-3f || std::fabs(local[2]) > 1e-3f) continue;
        // How far the upper one's bottom stands above this one's top (negative: they overlap).
        const float gap = local[1] + cap.bottom - cap.top;
        // Here the other copy is level with this one or on its bottom side, as when the prism is
        // turned over, so it does not cover the top.
        if (local[1] <= 0) continue;
        if (gap > 0) {
            // Through the gap a view ray reaches in by gap x its slope: it must stay on the rim.
            Vector3 view = forward_;
            // Perspective rays differ per object, so the ray from the camera to this prism
            // replaces the shared forward direction.
            if (!camera_.orthographic) view = Vector3(m[12], m[13], m[14]) - camera_.position;
            const float v[3] = {view.x, view.y, view.z};
            float lv[3];
            if (!ToLocal(m, v, lv) || lv[1] >= 0) continue;  // seen from below: the gap shows more
            // With a gap of 0.1 and a local view of (3, -4, 0), the ray drifts 0.1 x 3 / 4 = 0.075
            // sideways, so the band must exceed 0.075 / 0.8, about 0.094. The check above keeps
            // the divisor positive.
            const float reach = gap * std::hypot(lv[0], lv[2]) / -lv[1];
            if (reach >= 0.8f * cap.band) continue;
        }
        lower.item->underPile = true;
    }
}

namespace {
bool SameBatch(const RenderItem& a, const RenderItem& b) {
    return StateKey(a) == StateKey(b);
}
}  // namespace

void RenderCollector::BuildPass(RenderPass& pass) {
    MarkPiles();
    const Matrix4x4 vp = camera_.viewProjection();
    std::memcpy(pass.viewProj, vp.m, sizeof pass.viewProj);
    pass.instances.clear();
    pass.batches.clear();

    std::vector<const RenderItem*> opaque, transparent;
    for (const RenderItem& i : items_) (i.blend == BlendMode::Opaque ? opaque : transparent).push_back(&i);

    // State is compared before depth so that items able to share a batch become adjacent; depth
    // only orders them within that run.
    std::stable_sort(opaque.begin(), opaque.end(), [](const RenderItem* a, const RenderItem* b) {
        if (a->queue != b->queue) return a->queue < b->queue;
        const auto ka = StateKey(*a), kb = StateKey(*b);
        if (ka != kb) return ka < kb;
        return a->depth < b->depth;  // front to back
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const RenderItem* a, const RenderItem* b) {
        if (a->queue != b->queue) return a->queue < b->queue;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Depth ranks below state here, so back to front holds inside a run of equal state, not
        // between different meshes or textures. Queue and sorting order are the way to control
        // those.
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
            // Taken before this run's instances are appended: with 5 already stored and a run of
            // 3, the batch gets first 5 and count 3.
            b.first = static_cast<std::uint32_t>(pass.instances.size());
            b.count = static_cast<std::uint32_t>(j - i);
            if (list[i]->underPile) {
                // The cap's middle triangles lead the index list, so the batch simply starts after
                // them: 60 indices with 12 in the middle give firstIndex 12 and indexCount 48.
                const std::uint32_t skip = list[i]->mesh->pileCap().middleIndexCount;
                b.firstIndex = skip;
                b.indexCount = static_cast<std::uint32_t>(list[i]->mesh->indices().size()) - skip;
            }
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
    // A group's first item is its nearest, so it stands for the group: depths {3, 20} go before
    // {5, 9}. Groups move whole, which keeps their batches intact.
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
