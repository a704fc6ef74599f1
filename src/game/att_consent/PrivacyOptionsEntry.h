#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The privacy-options entry of a settings screen: `button` is shown only where the advertising
// consent form applies (the EEA; elsewhere there is nothing to change) and, when `shownWith` is
// set, only while that object is shown (the in-level settings group drops down as one). Open()
// is what the button does: the consent form comes back, and the new answer counts at once.
class PrivacyOptionsEntry : public engine::ComponentT<PrivacyOptionsEntry> {
  public:
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::GameObject> shownWith;

    void Update() override;
    static void Open();

  private:
    ENGINE_FIELDS(button, shownWith)
};
