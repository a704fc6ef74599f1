#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"

// Like the end panels, the offline overlay slows game time almost to a stop (never 0).
inline constexpr float kNoInternetTimeScale = 0.0001f;

// The overlay the network check puts over any scene while the device is offline.
class NoInternetPanelHandler : public engine::ComponentT<NoInternetPanelHandler> {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCloseBtnClick();
    // The close button is Panel/Card/Retry under the handler's object; each copy wires its own.
    ENGINE_FIELDS()

  private:
    bool slowed_ = false;
    ENGINE_RUNTIME(slowed_)
};
