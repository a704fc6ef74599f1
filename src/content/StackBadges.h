#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"

namespace engine {
class OverlayDrawList;
class Transform;
}  // namespace engine

namespace content {

// The height of a tall stack is hard to read on a dense board: stacks of kMinPieces or more
// pieces (on a cell or offered) carry a small badge with their count. It is a dark pill with a
// white rim and white digits, beside the top piece's centre so the colour's symbol stays in
// sight, painted over the world and under every panel.
class StackBadges : public engine::ComponentT<StackBadges> {
  public:
    static constexpr int kMinPieces = 6;

    // Pieces of a stack holder (a cell or an offered stack); 0 below kMinPieces.
    static int BadgeCount(const engine::Transform& holder);

    struct Badge {
        int count;
        std::uint64_t holder;    // the cell's or the offered stack's object id
        engine::Vector2 centre;  // screen pixels, bottom-left origin
        float height;            // pixels
    };
    // The badges of this frame, nearest the camera last (painted on top).
    std::vector<Badge> Badges() const;

    void OnEnable() override;
    void OnDisable() override;

    ENGINE_FIELDS()

  private:
    void Paint(engine::OverlayDrawList& out) const;
    int painter_ = 0;
    ENGINE_RUNTIME(painter_)
};

}  // namespace content
