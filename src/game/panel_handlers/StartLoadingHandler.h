#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"

// The splash after the consent step: the first-loading event at 1 s, the menu at 3 s.
class StartLoadingHandler : public engine::ComponentT<StartLoadingHandler> {
  public:
    StartLoadingHandler();
    void Start() override;
    void EventThrow();
    void Change();
    ENGINE_FIELDS()
};
