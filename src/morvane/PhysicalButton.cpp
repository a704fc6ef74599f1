/*
 * Runs a button built from scene objects. Update turns the pointer's ray into enter and exit calls
 * that swap the colour, while a press plays the animation, spends one unit of value if that is
 * required, and then fires OnButtonPressed. ChooseDealButtonAppearance shows either this button or
 * the deal UI.
 */
#include "morvane/PhysicalButton.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "morvane/ColorManager.h"

namespace Morvane {

PhysicalButton::PhysicalButton() {
    RegisterMethod("PressButton", [this] { PressButton(); });
    RegisterMethod("ChooseDealButtonAppearance", [this] { ChooseDealButtonAppearance(); });
}

void PhysicalButton::Start() {
    currentValue = countOfValueAtStart;
    ShowValue();
    ChooseDealButtonAppearance();
    anim = GetComponent<engine::Animation>();
}

void PhysicalButton::ShowValue() {
    if (auto* text = valueText.get()) text->SetText(std::to_string(currentValue));
}

void PhysicalButton::ChooseDealButtonAppearance() {
    if (auto* ui = dealUI.get()) ui->SetActive(isUsingDealUI);
    const bool show = !isUsingDealUI;
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(show);
    // Labels and sprites are searched from the parent, so those beside the button are switched
    // too, not just its own children.
    if (engine::Transform* parent = transform().parent()) {
        for (engine::Text* t : parent->gameObject().GetComponentsInChildren<engine::Text>(true))
            t->SetEnabled(show);
        for (engine::TextMesh* t : parent->gameObject().GetComponentsInChildren<engine::TextMesh>(true))
            t->SetEnabled(show);
        for (engine::SpriteRenderer* s :
             parent->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            s->SetEnabled(show);
    }
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(show);
}

void PhysicalButton::OnPointerEnter() {
    if (auto* colour = GetComponent<ColorManager>()) {
        // Read again at each enter, so a colour set between two hovers is the one that exit
        // restores.
        defaultColor_ = colour->GetColor();
        colour->ChangeColor(highlightColor);
    }
}

void PhysicalButton::OnPointerExit() {
    if (auto* colour = GetComponent<ColorManager>()) colour->ChangeColor(defaultColor_);
}

// The engine reports presses on colliders but not hovering: the pointer's ray decides it here,
// cast again only when the pointer, the camera or the button has moved since the last cast (a
// still screen casts nothing).
void PhysicalButton::Update() {
    const engine::Camera* cam = engine::Camera::main();
    const auto* own = GetComponent<engine::Collider>();
    if (!cam || !own) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const HoverKey key{pointer, cam, cam->transform().changes(), transform().position(), own};
    // The flag forces the first cast, when there is no earlier key to compare with.
    if (hoverTested_ && key == lastHover_) return;
    hoverTested_ = true;
    lastHover_ = key;
    engine::RaycastHit hit;
    const bool over = engine::Physics::Raycast(cam->ScreenPointToRay(pointer), hit) && hit.collider == own;
    // Calls are made only on a change; a repeated enter would store the highlight colour as the
    // default.
    if (over == hovered_) return;
    hovered_ = over;
    if (over)
        OnPointerEnter();
    else
        OnPointerExit();
}

void PhysicalButton::OnPointerDown(const engine::PointerEventData& /*e*/) {
    PressButton();
}

void PhysicalButton::PressButton() {
    engine::Log::Info("Pressed Physical Button..");
    if (auto* a = anim.get()) a->Play();
    if (needValueToPress) {
        if (currentValue <= 0) return;
        --currentValue;
        ShowValue();
        // With a start value of 2, the second press reaches 0 and fires OnValueRanOut before
        // OnButtonPressed. A third press still plays the animation but fires neither event.
        if (currentValue <= 0) OnValueRanOut.Invoke();
    }
    OnButtonPressed.Invoke();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::PhysicalButton);
