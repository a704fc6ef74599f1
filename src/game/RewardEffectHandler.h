#pragma once

#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
struct Vector3;
}  // namespace engine

// The picture of a granted reward: it shows at once with its sound, waits 1 s, flies to the coin
// display in 0.5 s and is gone; the whole icon is destroyed 1.5 s after Init whatever the type.
class RewardEffectHandler : public engine::ComponentT<RewardEffectHandler> {
  public:
    static constexpr float kFlyDelay = 1.0f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kLifetime = 1.5f;
    // The size, in reference units, of a reward picture.
    static constexpr float kNativeSize = 150.0f;

    engine::Ref<engine::Image> RewardImgs;
    engine::SpritePtr CoinsImg, PowerUpStackHammerImg, PowerUpRefreshImg, PowerUpSwapImg,
        PowerUpGridHammerImg;
    ENGINE_FIELDS(RewardImgs, CoinsImg, PowerUpStackHammerImg, PowerUpRefreshImg, PowerUpSwapImg,
                  PowerUpGridHammerImg)

    RewardEffectHandler();
    void Init(const std::string& Type, const engine::Vector3& EndPos);
    void DestroyMe();
};
