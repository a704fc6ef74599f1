/*
 * Shows one child page at a time. PreviousPage and NextPage move currentPageIndex first, then
 * LoadPage sets the arrows and starts the turn. The swap itself is done by
 * DisablePreviousPageAndLoadNewOne, which takes no argument and reads currentPageIndex, so the
 * index must be set before the turn starts.
 */
#include "morvane/PagesSystem.h"

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Morvane {

PagesSystem::PagesSystem() {
    RegisterMethod("PreviousPage", [this] { PreviousPage(); });
    RegisterMethod("NextPage", [this] { NextPage(); });
    RegisterMethod("DisablePreviousPageAndLoadNewOne", [this] { DisablePreviousPageAndLoadNewOne(); });
    RegisterMethodWithArg<int>("LoadPage", [this](int i) { LoadPage(i); });
}

int PagesSystem::PageCount() const {
    return transform().childCount();
}

void PagesSystem::Start() {
    LoadPage(currentPageIndex);
}

void PagesSystem::LoadPage(int index) {
    const int pages = PageCount();
    if (index < 0 || index >= pages) return;
    if (auto* prev = previousArrowButton.get()) prev->SetActive(index != 0);
    // With a single page both tests fail at index 0, so both arrows are hidden.
    if (auto* next = nextArrowButton.get()) next->SetActive(index + 1 != pages);
    int shown = 0;
    for (int i = 0; i < pages; ++i)
        if (transform().GetChild(i)->gameObject().activeInHierarchy()) {
            shown = i;
            break;
        }
    // A turn past the end stops here: with three pages, index 2 plus 1 is clamped back to 2, which
    // is already shown.
    if (index == shown) return;
    auto* anim = GetComponent<engine::Animation>();
    // If no clip starts, nothing would call for the swap later, so it is done at once.
    if (!anim || !anim->Play()) DisablePreviousPageAndLoadNewOne();
}

// Kept inside the pages: the index never runs past either end, so a later turn cannot activate
// a page that does not exist.
void PagesSystem::PreviousPage() {
    // Max keeps the upper bound at 0 when there are no pages.
    currentPageIndex = engine::Mathf::Clamp(currentPageIndex - 1, 0, engine::Mathf::Max(PageCount() - 1, 0));
    LoadPage(currentPageIndex);
}

void PagesSystem::NextPage() {
    currentPageIndex = engine::Mathf::Clamp(currentPageIndex + 1, 0, engine::Mathf::Max(PageCount() - 1, 0));
    LoadPage(currentPageIndex);
}

void PagesSystem::DisablePreviousPageAndLoadNewOne() {
    const int pages = PageCount();
    for (int i = 0; i < pages; ++i) transform().GetChild(i)->gameObject().SetActive(false);
    if (currentPageIndex >= 0 && currentPageIndex < pages)
        transform().GetChild(currentPageIndex)->gameObject().SetActive(true);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::PagesSystem);
