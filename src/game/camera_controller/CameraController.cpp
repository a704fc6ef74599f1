/*
 * Each frame fits the camera to the box around the renderers under the grid parent.
 * CalculateGridBounds supplies that box from a cache of per-renderer boxes. AdjustCameraToGrid
 * then sets the size of an orthographic camera, or moves a perspective one to the place
 * FitPerspective finds inside FreeViewport. The perspective result is stored with its inputs, so
 * the search runs again only when an input differs.
 */
#include "game/camera_controller/CameraController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void CameraController::Start() {
    // Only reports the missing reference; the per-frame code below tests both again and leaves the
    // camera alone.
    if (!gridParent || !mainCamera) engine::Log::Error("Grid Parent or Main Camera is not assigned.");
}

void CameraController::Update() {
    AdjustCameraToGrid();
}

engine::Bounds CameraController::CalculateGridBounds() const {
    const engine::GameObject* parent = gridParent.get();
    if (!parent) return engine::Bounds(engine::Vector3{0, 0, 0}, engine::Vector3{0, 0, 0});
    GridBoundsCache& cache = boundsCache_;
    const engine::Transform& t = parent->transform();
    const engine::Matrix4x4 world = t.localToWorldMatrix();
    const int w = engine::Camera::screenWidth(), h = engine::Camera::screenHeight();
    // The box is reused only while the parent, its id, its change counter, its world matrix and
    // the screen size all match. The id is compared besides the pointer because a new object can
    // be given a freed one's address.
    const bool fresh = cache.valid && cache.parent == parent && cache.parentId == parent->id() &&
                       cache.changes == t.changes() &&
                       std::memcmp(cache.world.m, world.m, sizeof(world.m)) == 0 && cache.screenWidth == w &&
                       cache.screenHeight == h;
    if (!fresh) {
        // The parts hold bare renderer pointers, so the list must be rebuilt whenever the
        // structure counter differs, before any of them is used.
        if (!cache.partsValid || cache.parent != parent || cache.parentId != parent->id() ||
            cache.structure != t.structureChanges()) {
            cache.parts.clear();
            for (const engine::Renderer* r : parent->GetComponentsInChildren<engine::Renderer>())
                cache.parts.push_back({r, 0, {}, {}});
            // One less than the current counter can never equal it, even when 0 wraps round, so
            // the loop below is certain to compute each new part's box.
            for (auto& part : cache.parts)
                part.changes = part.renderer->transform().changes() - 1;  // not yet computed
            cache.structure = t.structureChanges();
            cache.partsValid = true;
        }
        for (auto& part : cache.parts) {
            const engine::Transform& rt = part.renderer->transform();
            const engine::Matrix4x4 m = rt.localToWorldMatrix();
            if (part.changes != rt.changes() || std::memcmp(part.world.m, m.m, sizeof(m.m)) != 0) {
                part.bounds = part.renderer->bounds();
                part.changes = rt.changes();
                part.world = m;
            }
        }
        const bool empty = cache.parts.empty();
        // Starts from the first renderer's box, not a zero box at the origin, which would stretch
        // the result to the origin for a board standing elsewhere. Adding the first box again in
        // the loop changes nothing.
        engine::Bounds b =
            empty ? engine::Bounds(t.position(), engine::Vector3{0, 0, 0}) : cache.parts.front().bounds;
        for (const auto& part : cache.parts) b.Encapsulate(part.bounds);
        cache.valid = true;
        cache.parent = parent;
        cache.parentId = parent->id();
        cache.changes = t.changes();
        cache.world = world;
        cache.screenWidth = w;
        cache.screenHeight = h;
        cache.empty = empty;
        cache.bounds = b;
    }
    // Kept outside the refresh, so the warning is given on cached calls too.
    if (cache.empty) engine::Log::Warning("No renderers found under the grid parent.");
    return cache.bounds;
}

void CameraController::AdjustCameraToGrid() {
    engine::Camera* camera = mainCamera.get();
    if (!camera) return;
    const engine::Bounds b = CalculateGridBounds();
    // A missing parent or one without renderers gives a zero size, and the camera then stays as it
    // is.
    if (b.size() == engine::Vector3{0, 0, 0}) {
        engine::Log::Warning("Grid bounds could not be calculated correctly.");
        return;
    }
    if (camera->orthographic()) {
        // The size is half the visible height, so the width is divided by twice the aspect ratio.
        // On a 1080 x 1920 screen a is 0.5625; a 6 x 8 box with margin 1 needs 8 / 2 + 1 = 5 for
        // its height and 6 / 1.125 + 1 = 6.33 for its width, so 6.33 is used.
        const float a = static_cast<float>(engine::Camera::screenWidth()) /
                        static_cast<float>(std::max(1, engine::Camera::screenHeight()));
        camera->SetOrthographicSize(std::max(b.size().y / 2 + Aspect, b.size().x / (2 * a) + Aspect));
        return;
    }
    std::vector<float> in;
    engine::Transform& t = camera->transform();
    const Viewport v = FreeViewport();
    const engine::Quaternion q = t.rotation();
    // Everything FitPerspective depends on has to be in this list. A value it reads but that is
    // left out here could change without the camera being fitted again.
    in.insert(in.end(), {b.center.x,
                         b.center.y,
                         b.center.z,
                         b.extents.x,
                         b.extents.y,
                         b.extents.z,
                         static_cast<float>(engine::Camera::screenWidth()),
                         static_cast<float>(engine::Camera::screenHeight()),
                         v.x0,
                         v.y0,
                         v.x1,
                         v.y1,
                         camera->fieldOfView(),
                         camera->nearClipPlane(),
                         camera->farClipPlane(),
                         q.x,
                         q.y,
                         q.z,
                         q.w,
                         Aspect,
                         keepRadius});
    // The fit gives a world position but the stored result is local, so a moved camera parent must
    // also count as a change.
    if (const engine::Transform* p = t.parent()) {
        const engine::Matrix4x4 m = p->localToWorldMatrix();
        in.insert(in.end(), std::begin(m.m), std::end(m.m));
    }
    for (const auto& ref : keepInView) {
        const engine::Transform* p = ref.get();
        const bool shown = p && p->gameObject().activeInHierarchy();
        const engine::Vector3 c = shown ? p->position() : engine::Vector3{0, 0, 0};
        // Hidden or missing points still add four numbers, which keeps every later entry at the
        // same index. The leading 1 or 0 tells a hidden point from one shown at the origin.
        in.insert(in.end(), {shown ? 1.0f : 0.0f, c.x, c.y, c.z});
    }
    // The sizes are compared first, since memcmp would otherwise read past the end of the shorter
    // list.
    if (in.size() == fitInputs_.size() &&
        std::memcmp(in.data(), fitInputs_.data(), in.size() * sizeof(float)) == 0) {
        // Puts the camera back if something else moved it meanwhile. A fit that left the position
        // unchanged, as when there was no room, writes nothing.
        if (fitMoved_) t.SetLocalPosition(fitLocal_);
        return;
    }
    const engine::Vector3 before = t.localPosition();
    FitPerspective(*camera, b);
    fitLocal_ = t.localPosition();
    fitMoved_ = std::memcmp(&before, &fitLocal_, sizeof(before)) != 0;
    fitInputs_ = std::move(in);
}

CameraController::Viewport CameraController::FreeViewport() const {
    const engine::ScreenRect safe = engine::Canvas::SafeRect();
    Viewport v{safe.x, safe.y, safe.x + safe.width, safe.y + safe.height};
    // The lowest bottom edge among the active upper bars becomes the top limit, and the highest
    // top edge among the lower ones the bottom limit. With a safe area from 0 to 1920, an upper
    // bar starting at 1700 and a lower bar 200 high at 0, the board gets 200 to 1700.
    for (const auto& bar : barsAbove)
        if (const engine::RectTransform* rt = bar.get(); rt && rt->gameObject().activeInHierarchy())
            v.y1 = std::min(v.y1, rt->screenRect().y);
    for (const auto& bar : barsBelow)
        if (const engine::RectTransform* rt = bar.get(); rt && rt->gameObject().activeInHierarchy()) {
            const engine::ScreenRect r = rt->screenRect();
            v.y0 = std::max(v.y0, r.y + r.height);
        }
    // Bars that leave no room: fit into the safe area rather than into nothing.
    if (v.y1 - v.y0 < 1) v = {safe.x, safe.y, safe.x + safe.width, safe.y + safe.height};
    return v;
}

// The camera keeps its rotation. In its own axes (right, up, forward) a point (X, Y, Z) seen
// from a camera at (sx, sy, sz) lands at x = (X - sx) / ((Z - sz) tanH) on the screen, which
// for a given depth gives every point a range of allowed sideways shifts; the nearest depth at
// which all the ranges meet is found by bisection, and the camera then sits in the middle of
// the shifts left, so the free space is shared evenly on both sides.
void CameraController::FitPerspective(engine::Camera& camera, const engine::Bounds& b) {
    const float W = static_cast<float>(std::max(1, engine::Camera::screenWidth()));
    const float H = static_cast<float>(std::max(1, engine::Camera::screenHeight()));
    const Viewport v = FreeViewport();
    // Turns pixels into screen coordinates from -1 to 1. With H = 2000, a free range from 200 to
    // 1700 becomes -0.8 to 0.7.
    const float nx0 = 2 * v.x0 / W - 1, nx1 = 2 * v.x1 / W - 1;
    const float ny0 = 2 * v.y0 / H - 1, ny1 = 2 * v.y1 / H - 1;
    const float tanV = std::tan(camera.fieldOfView() * 0.5f * 3.14159265f / 180.0f);
    const float tanH = tanV * W / H;

    engine::Transform& t = camera.transform();
    const engine::Vector3 right = t.right(), up = t.up(), forward = t.forward();
    // The board's box grown by the margin, and the balls kept in view, as box corners.
    std::vector<engine::Vector3> points;
    // The margin widens the box along world x and z only; its height stays as measured.
    const engine::Vector3 m{Aspect, 0, Aspect};
    const engine::Vector3 lo = b.min() - m, hi = b.max() + m;
    auto box = [&points](engine::Vector3 l, engine::Vector3 h) {
        // The three bits of k choose the low or high side per axis: k = 5 gives high x, low y,
        // high z.
        for (int k = 0; k < 8; ++k)
            points.push_back({k & 1 ? h.x : l.x, k & 2 ? h.y : l.y, k & 4 ? h.z : l.z});
    };
    box(lo, hi);
    for (const auto& ref : keepInView)
        if (const engine::Transform* p = ref.get(); p && p->gameObject().activeInHierarchy()) {
            const engine::Vector3 c = p->position();
            const engine::Vector3 r{keepRadius, keepRadius, keepRadius};
            box(c - r, c + r);
        }
    struct Local {
        float x, y, z;
    };
    std::vector<Local> local;
    local.reserve(points.size());
    float zmin = 1e30f;
    for (const engine::Vector3& p : points) {
        local.push_back(
            {engine::Vector3::Dot(p, right), engine::Vector3::Dot(p, up), engine::Vector3::Dot(p, forward)});
        // The depth of the point nearest the camera along its view direction; both search limits
        // are measured back from it.
        zmin = std::min(zmin, local.back().z);
    }
    // Allowed shifts along one axis for a camera at depth sz: [lowest, highest].
    auto range = [&local](float sz, float tanA, float n0, float n1, bool alongX) {
        std::array<float, 2> r{-1e30f, 1e30f};
        // Solving n0 <= (c - s) / (d * tanA) <= n1 for the shift s gives each point's two limits.
        // With tanA 0.5, d 10 and limits -1 to 1, a point at c = 2 allows -3 to 7 and one at -2
        // allows -7 to 3; together they leave -3 to 3. This needs d above zero, so sz must stay
        // behind zmin.
        for (const Local& p : local) {
            const float d = p.z - sz, c = alongX ? p.x : p.y;
            r[0] = std::max(r[0], c - n1 * d * tanA);
            r[1] = std::min(r[1], c - n0 * d * tanA);
        }
        return r;
    };
    auto fits = [&](float sz) {
        const auto rx = range(sz, tanH, nx0, nx1, true), ry = range(sz, tanV, ny0, ny1, false);
        return rx[0] <= rx[1] && ry[0] <= ry[1];
    };
    // Nearest: just outside the near plane; furthest: far enough for any sane screen.
    float nearDepth = zmin - camera.nearClipPlane() * 1.01f;
    float farDepth = zmin - std::max(10.0f, camera.farClipPlane() * 0.5f);
    // If the nearest depth already fits, both ends become equal and the halving below leaves them
    // there.
    if (fits(nearDepth))
        farDepth = nearDepth;
    else if (!fits(farDepth))
        return;  // no room at all: leave the camera where it is
    // Throughout, farDepth fits and nearDepth does not. Moving back by D widens the room on an
    // axis by (n1 - n0) * D * tanA, so beyond a depth that fits, further ones fit too. Taking
    // farDepth at the end gives a depth that passed the test, which a last midpoint might not.
    for (int i = 0; i < 40; ++i) {
        const float mid = (nearDepth + farDepth) / 2;
        (fits(mid) ? farDepth : nearDepth) = mid;
    }
    const float sz = farDepth;
    const auto rx = range(sz, tanH, nx0, nx1, true), ry = range(sz, tanV, ny0, ny1, false);
    const float sx = (rx[0] + rx[1]) / 2, sy = (ry[0] + ry[1]) / 2;
    // Turns the shifts and depth, measured along the camera's own axes, back into a world
    // position.
    t.SetPosition(right * sx + up * sy + forward * sz);
}

ENGINE_FIELD_CODE(CameraController);
