#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace Morvane {

class ShowcaseParent;

// Runs the forced clearing test on every cell of its board at once (wired to a button).
class MergeStackButton : public engine::ComponentT<MergeStackButton> {
  public:
    engine::Ref<ShowcaseParent> showcaseParent;

    MergeStackButton();
    void Start() override;
    void MergeStack();

    ENGINE_FIELDS(showcaseParent)
};

}  // namespace Morvane
