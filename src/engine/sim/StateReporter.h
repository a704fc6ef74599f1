#pragma once

#include <optional>
#include <string>

#include "engine/core/ComponentT.h"
#include "engine/math/Color.h"

namespace engine {

// What a component contributes to its object's entry in the state dump.
struct ReportedState {
    std::optional<Color> color;
    std::optional<std::string> text;
};

// Mixed into components that have something visible to report (a renderer's colour, a text):
//     class MeshRenderer : public ComponentT<MeshRenderer>, public StateReporter { ... };
// The dump finds it by a cast, so the runner needs to know no component type. Types that cannot
// carry it get a reporter function instead (RegisterStateReporter in SimRegistry.h).
class StateReporter {
  public:
    virtual ~StateReporter() = default;
    // Fill in what applies; leave the rest untouched.
    virtual void ReportState(ReportedState& out) const = 0;
};

}  // namespace engine
