#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Morvane {

// Pages (its direct children, in order) turned with a previous and a next arrow; the arrows hide
// at the ends. The page-turn animation (the object's default clip) calls
// DisablePreviousPageAndLoadNewOne while the pages are hidden; without one the page turns at once.
class PagesSystem : public engine::ComponentT<PagesSystem> {
  public:
    int currentPageIndex = 0;
    engine::Ref<engine::GameObject> previousArrowButton;
    engine::Ref<engine::GameObject> nextArrowButton;

    PagesSystem();
    void Start() override;
    void LoadPage(int index);
    void PreviousPage();
    void NextPage();
    void DisablePreviousPageAndLoadNewOne();
    int PageCount() const;

    ENGINE_FIELDS(currentPageIndex, previousArrowButton, nextArrowButton)
};

}  // namespace Morvane
