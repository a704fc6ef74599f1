#include "game/panel_handlers/NoInternetPanelHandler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/GameServices.h"

void NoInternetPanelHandler::Awake() {
    // Listeners added in code stay with the template; each copy wires its own button.
    engine::Ref<NoInternetPanelHandler> self(this);
    engine::Transform* t = &transform();
    for (const char* name : {"Panel", "Card", "Retry"})
        if (t) t = t->Find(name);
    if (t)
        if (auto* b = t->gameObject().GetComponent<engine::Button>())
            b->onClick.AddListener([self] {
                if (auto* h = self.get()) h->OnCloseBtnClick();
            });
}

void NoInternetPanelHandler::OnEnable() {
    engine::Time::SetTimeScale(kNoInternetTimeScale);
    slowed_ = true;
}

void NoInternetPanelHandler::OnDestroy() {
    // A scene change takes the panel with it: time must not stay frozen in the next scene.
    if (slowed_) engine::Time::SetTimeScale(1);
}

void NoInternetPanelHandler::OnCloseBtnClick() {
    const auto& reachable = GameServices::Get().isReachable;
    if (reachable && !reachable()) return;
    engine::Time::SetTimeScale(1);
    slowed_ = false;
    engine::Destroy(gameObject());
}

ENGINE_FIELD_CODE(NoInternetPanelHandler);
