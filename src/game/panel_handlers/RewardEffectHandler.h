#pragma once

#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

// The picture of a granted reward: shown at once with its sound, it flies to the coin counter
// after 1 s (0.5 s of flight) and the whole icon goes 1.5 s after it appeared.
class RewardEffectHandler : public engine::ComponentT<RewardEffectHandler> {
  public:
    engine::Ref<engine::Image> RewardImgs;
    engine::SpritePtr CoinsImg, PowerUpStackHammerImg, PowerUpRefreshImg, PowerUpSwapImg,
        PowerUpGridHammerImg;

    static constexpr float kFlyAfter = 1.0f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kLifetime = 1.5f;

    RewardEffectHandler();
    void Init(const std::string& Type, engine::Vector3 EndPos);
    void DestroyMe();

    ENGINE_FIELDS(RewardImgs, CoinsImg, PowerUpStackHammerImg, PowerUpRefreshImg, PowerUpSwapImg,
                  PowerUpGridHammerImg)

  private:
    engine::Vector3 endPos_{0, 0, 0};
    ENGINE_RUNTIME(endPos_)
};
