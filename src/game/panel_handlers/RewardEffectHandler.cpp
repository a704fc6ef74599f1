/*
 * Shows a reward picture, moves it to a target position and then removes itself. Init picks the
 * sprite and sound and schedules Fly and DestroyMe by the names the constructor registered, so the
 * strings in both places must match.
 */
#include "game/panel_handlers/RewardEffectHandler.h"

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/Graphic.h"
#include "game/GameServices.h"

RewardEffectHandler::RewardEffectHandler() {
    RegisterMethod("DestroyMe", [this] { DestroyMe(); });
    RegisterMethod("Fly", [this] {
        engine::Image* img = RewardImgs.get();
        if (!img) return;
        engine::Ref<engine::GameObject> picture(&img->gameObject());
        // The flight ends at 1.0 + 0.5 = 1.5 s, when DestroyMe is also due, so the callback holds
        // a Ref and checks it before use.
        engine::Tweens::Move(img->gameObject(), endPos_, kFlySeconds).OnComplete([picture] {
            if (engine::GameObject* g = picture.get()) engine::Destroy(*g);
        });
    });
}

void RewardEffectHandler::Init(const std::string& Type, engine::Vector3 EndPos) {
    endPos_ = EndPos;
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
    }
    if (engine::Image* img = RewardImgs.get()) {
        // An unknown type, or one whose sprite is unset, hides the image and skips sound and
        // flight.
        img->gameObject().SetActive(static_cast<bool>(picture));
        if (picture) {
            img->sprite = picture;
            if (auto& fx = GameServices::Get().playEffect) fx(sound);
            Invoke("Fly", kFlyAfter);
        }
    }
    // Whatever the type, the icon goes.
    Invoke("DestroyMe", kLifetime);
}

void RewardEffectHandler::DestroyMe() {
    // Ends the flight before the object goes, so no tween is left to move the picture.
    if (engine::Image* img = RewardImgs.get()) engine::Tweens::Get().KillAll(img->gameObject());
    engine::Destroy(gameObject());
}

ENGINE_FIELD_CODE(RewardEffectHandler);
