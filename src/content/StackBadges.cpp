/*
 * Draws a count on top of stacks of at least kMinPieces pieces, both on the board and in the
 * offers. Badges reads the scene afresh on every call, projects each stack's top piece through the
 * main camera and returns the results farthest first. Paint relies on that order to assign overlay
 * layers. The painter is registered while the component is enabled.
 */
#include "content/StackBadges.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/RenderSystem.h"
#include "morvane/ColorManager.h"
#include "morvane/Draggable.h"

namespace content {

namespace {

constexpr float kPieceRadius = 0.92f;
constexpr float kPieceTop = 0.09f;

// Returns the last counted child in sibling order, not the highest by position, so pieces must be
// parented bottom to top. Inactive children and those awaiting destruction are left out. With no
// piece left it returns null and a count of 0.
const engine::Transform* TopPiece(const engine::Transform& holder, int& count) {
    count = 0;
    const engine::Transform* top = nullptr;
    for (const engine::Transform* c : holder.children())
        if (c->gameObject().activeInHierarchy() && !c->gameObject().destroyPending() &&
            c->gameObject().GetComponent<Morvane::ColorManager>()) {
            ++count;
            top = c;
        }
    return top;
}

}  // namespace

int StackBadges::BadgeCount(const engine::Transform& holder) {
    int count = 0;
    TopPiece(holder, count);
    return count >= kMinPieces ? count : 0;
}

std::vector<StackBadges::Badge> StackBadges::Badges() const {
    std::vector<Badge> out;
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return out;
    std::vector<const engine::Transform*> holders;
    if (const engine::Transform* board = transform().Find("Board"))
        for (const engine::Transform* cell : board->children()) holders.push_back(cell);
    // An offer's pieces sit one level deeper than a cell's: the holder is the Draggable under the
    // slot, not the slot itself.
    if (const engine::Transform* offers = transform().Find("Offers"))
        for (const engine::Transform* slot : offers->children())
            for (const engine::Transform* c : slot->children())
                if (c->gameObject().GetComponent<Morvane::Draggable>()) holders.push_back(c);
    std::vector<std::pair<float, Badge>> found;
    for (const engine::Transform* h : holders) {
        if (!h->gameObject().activeInHierarchy()) continue;
        int count = 0;
        const engine::Transform* top = TopPiece(*h, count);
        if (!top || count < kMinPieces) continue;
        const engine::Vector3 centre = top->position() + engine::Vector3{0, kPieceTop, 0};
        const engine::Vector3 c = cam->WorldToScreenPoint(centre);
        // Projecting a second point one piece radius along the camera's right gives the radius on
        // screen, so badges scale with distance.
        const engine::Vector3 side =
            cam->WorldToScreenPoint(centre + cam->transform().right() * kPieceRadius);
        // Skips stacks that are not in front of the camera; written this way, the test also
        // rejects a NaN depth.
        if (!(c.z > 0)) continue;
        const float r = std::max(8.0f, std::abs(side.x - c.x));
        // Up and to the right of the symbol, on the piece's far rim.
        found.push_back(
            {c.z,
             {count, h->gameObject().id(), {c.x + r * 0.72f, c.y + r * 0.42f}, std::max(22.0f, r * 0.62f)}});
    }
    // Greatest depth first, so nearer badges get higher layers in Paint.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

void StackBadges::Paint(engine::OverlayDrawList& out) const {
    const std::vector<Badge> badges = Badges();
    // Under every canvas (whose layers start at 0); each badge on its own three layers so that a
    // nearer badge covers a farther one whole.
    int layer = -3 * static_cast<int>(badges.size()) - 3;
    for (const Badge& b : badges) {
        const std::string text = std::to_string(b.count);
        float tw = 0, th = 0;
        engine::Font::Default().Measure(text, tw, th);
        // The width never drops below the height, so a short number gets a round badge and a
        // longer one a pill.
        const float h = b.height, w = std::max(h, tw * h * 0.72f + h * 0.5f), rim = std::max(2.0f, h * 0.1f);
        const engine::ScreenRect outer{b.centre.x - w / 2 - rim, b.centre.y - h / 2 - rim, w + 2 * rim,
                                       h + 2 * rim};
        out.AddPanel(outer, {1, 1, 1, 1}, outer.height / 2, layer);
        out.AddPanel({b.centre.x - w / 2, b.centre.y - h / 2, w, h}, {0.13f, 0.16f, 0.28f, 1}, h / 2,
                     layer + 1);
        out.AddText(text, b.centre, h * 0.72f, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter,
                    engine::TextAlignment::Center, layer + 2);
        // With two badges the layers run from -9 to -7, then from -6 to -4, so the last one still
        // stays below 0.
        layer += 3;
    }
}

void StackBadges::OnEnable() {
    if (engine::RenderSystem* rs = engine::RenderSystem::Find())
        painter_ = rs->AddOverlayPainter([this](engine::OverlayDrawList& out) { Paint(out); });
}

// The painter captures this component, so it must be removed before the component goes away. Zero
// means none is registered.
void StackBadges::OnDisable() {
    if (engine::RenderSystem* rs = engine::RenderSystem::Find(); rs && painter_)
        rs->RemoveOverlayPainter(painter_);
    painter_ = 0;
}

}  // namespace content

ENGINE_FIELD_CODE(content::StackBadges);
