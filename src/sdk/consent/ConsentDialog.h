#pragma once

#include <functional>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "sdk/consent/ConsentAnswer.h"

namespace engine {
class Engine;
}

namespace sdk::consent {

// The consent form on screen: the root object "Consent Form" (above the test ads) with an
// explanation and two buttons, "Accept" and "Decline". Either closes it and answers once.
class ConsentDialog : public engine::ComponentT<ConsentDialog> {
  public:
    static constexpr int kSortingOrder = 31000;

    static void Open(engine::Engine& e, std::function<void(ConsentAnswer)> onAnswer);
    static bool Showing();
    // The buttons' actions (a sim script clicks "Consent Form/Dialog/Accept").
    void Choose(ConsentAnswer answer);

    std::function<void(ConsentAnswer)> onAnswer;
    ENGINE_FIELDS()
    ENGINE_RUNTIME(onAnswer)
};

}  // namespace sdk::consent
