/*
 * Shows a reward picture, flies it to a target point with a sound, then removes itself. Init
 * starts the lifetime timer, picks sprite and sound by type and launches the tween; the timer
 * later runs DestroyMe, which cleans up whether or not the flight took place.
 */
#include "game/RewardEffectHandler.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameServices.h"

RewardEffectHandler::RewardEffectHandler() {
    // Init schedules this method by its string, so the two names must stay identical.
    RegisterMethod("DestroyMe", [this] { DestroyMe(); });
}

void RewardEffectHandler::Init(const std::string& Type, const engine::Vector3& EndPos) {
    // Scheduled ahead of the early returns, so an icon without an image is removed too.
    Invoke("DestroyMe", kLifetime);
    engine::SpritePtr picture;
    const char* sound = "AddingPowerUp";
    if (Type == "Coins") {
        picture = CoinsImg;
        sound = "AddingCurrencyCoin";
    } else if (Type == "PowerUpStackHammer") {
        picture = PowerUpStackHammerImg;
    } else if (Type == "PowerUpRefresh") {
        picture = PowerUpRefreshImg;
    } else if (Type == "PowerUpSwap") {
        picture = PowerUpSwapImg;
    } else if (Type == "PowerUpGridHammer") {
        picture = PowerUpGridHammerImg;
    } else {
        // Not a reward this icon knows: nothing shows, and the icon still goes at 1.5 s.
        if (engine::Image* img = RewardImgs.get()) img->gameObject().SetActive(false);
        return;
    }
    engine::Image* img = RewardImgs.get();
    if (!img) return;
    img->gameObject().SetActive(true);
    img->sprite = picture;
    if (auto* rt = img->gameObject().GetComponent<engine::RectTransform>()) {
        // The height stays fixed and the width follows the sprite: an aspect of 1.5 gives 1.5
        // times kNativeSize, and no sprite gives a square.
        const float aspect = picture ? picture->aspect : 1.0f;
        rt->sizeDelta = {kNativeSize * aspect, kNativeSize};
    }
    engine::GameObject* flying = &img->gameObject();
    engine::Tweens::Move(*flying, EndPos, kFlySeconds)
        .SetDelay(kFlyDelay)
        .OnComplete([ref = engine::Ref<engine::GameObject>(flying)] {
            if (engine::GameObject* g = ref.get()) engine::Destroy(g);
        });
    if (auto& fx = GameServices::Get().playEffect) fx(sound);
}

void RewardEffectHandler::DestroyMe() {
    // Stops a flight still under way before the object it moves may go.
    if (engine::Image* img = RewardImgs.get())
        engine::Tweens::Of(gameObject().engine()).KillAll(img->gameObject());
    engine::Destroy(gameObject());
}
