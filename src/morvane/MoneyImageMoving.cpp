/*
 * Flies one money image from its start position to a random point near it and on to the target
 * icon. OnEnable restores the starting state, starts Move and schedules MoveTowardsMoneyIcon; that
 * call only changes targetPos and speed, which the running routine reads at each step. After
 * arrival, the last sibling switches off the parent, so the burst can be played again by enabling
 * it.
 */
#include "morvane/MoneyImageMoving.h"

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace Morvane {

using engine::Vector3;

namespace {
constexpr float kArrival = 0.05f;
constexpr float kSpeedUpToIcon = 3.4f;
}  // namespace

MoneyImageMoving::MoneyImageMoving() {
    RegisterMethod("MoveTowardsMoneyIcon", [this] { MoveTowardsMoneyIcon(); });
}

void MoneyImageMoving::OnEnable() {
    // A Move still running from before would push the image alongside the new one.
    StopAllRoutines();
    // A call left over from the previous burst would start this one early (and, had it compounded
    // the speed, faster every time).
    CancelInvoke("MoveTowardsMoneyIcon");
    engine::Transform& t = transform();
    if (!captured_) {
        startLocalScale = t.localScale();
        startPos = t.position();
        startSpeed = speed;
        captured_ = true;
    } else {
        t.SetLocalScale(startLocalScale);
        t.SetPosition(startPos);
        speed = startSpeed;
    }
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(true);
    canMove = true;
    // Staggers the burst by sibling index: the image at index 0 leaves after 0.3 seconds, the one
    // at index 5 after 0.7.
    Invoke("MoveTowardsMoneyIcon", static_cast<float>(t.GetSiblingIndex()) * 0.08f + 0.3f);
    const float a = engine::Random::Global().Range(-distance, distance);
    const float b = engine::Random::Global().Range(-distance, distance);
    // Spreads over x and z only; the height stays.
    targetPos = startPos + Vector3(1, 0, 0) * a + Vector3(0, 0, 1) * b;
    StartRoutine(Move());
}

void MoneyImageMoving::MoveTowardsMoneyIcon() {
    if (engine::GameObject* icon = moneyTargetTransform.get()) targetPos = icon->transform().position();
    speed = startSpeed * kSpeedUpToIcon;
}

engine::Routine MoneyImageMoving::Move() {
    engine::Transform& t = transform();
    while (canMove) {
        co_await engine::EndOfFrame{};
        if (!canMove) break;
        t.SetPosition(Vector3::MoveTowards(t.position(), targetPos, speed * engine::Time::deltaTime()));
        engine::GameObject* icon = moneyTargetTransform.get();
        if (icon && Vector3::Distance(t.position(), icon->transform().position()) <= kArrival) {
            canMove = false;
            t.SetPosition(icon->transform().position());
            if (auto* anim = gameObject().GetComponent<engine::Animation>()) anim->Play();
        }
    }
    co_await engine::WaitForSeconds{0.5f};
    // Index order is departure order, so the last sibling is the one to close the burst.
    if (engine::Transform* parent = t.parent())
        if (t.GetSiblingIndex() == parent->childCount() - 1) parent->gameObject().SetActive(false);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::MoneyImageMoving);
