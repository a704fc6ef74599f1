#pragma once

#include "engine/core/ComponentBase.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Morvane {

// What an object flagged for the start (FocusableObject) asks of the showcase camera
// (MainCameraController): to focus on its cam holder. The object sees the camera only through
// this.
class CameraFocus : public engine::Component {
    ENGINE_COMPONENT_BASE(CameraFocus, engine::Component)

  public:
    // The first live camera controller (a later one does not replace it); null when there is none.
    static CameraFocus* Instance() { return instance_.get(); }

    virtual void FocusOnObject(engine::GameObject* camHolder) = 0;

  protected:
    inline static engine::Ref<CameraFocus> instance_;
};

}  // namespace Morvane
