#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Animation;
class GameObject;
class TextMesh;
}  // namespace engine

namespace Morvane {

// A button in the 3-D scene: lights up under the pointer, plays its animation when pressed and
// raises OnButtonPressed; optionally it has a number of uses left (shown on its 3-D text).
class PhysicalButton : public engine::ComponentT<PhysicalButton> {
  public:
    engine::Event<> OnButtonPressed;
    engine::Ref<engine::Animation> anim;
    engine::Color highlightColor{1, 1, 1, 1};
    bool needValueToPress = false;
    int countOfValueAtStart = 3;
    int currentValue = 3;
    engine::Ref<engine::TextMesh> valueText;
    engine::Event<> OnValueRanOut;
    bool isUsingDealUI = false;
    engine::Ref<engine::GameObject> dealUI;

    PhysicalButton();
    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;

    void PressButton();
    void ChooseDealButtonAppearance();
    void OnPointerEnter();
    void OnPointerExit();

    ENGINE_FIELDS(OnButtonPressed, anim, highlightColor, needValueToPress, countOfValueAtStart, currentValue,
                  valueText, OnValueRanOut, isUsingDealUI, dealUI)

  private:
    void ShowValue();
    bool hovered_ = false;
    engine::Color defaultColor_{1, 1, 1, 1};
    ENGINE_RUNTIME(hovered_, defaultColor_)
};

}  // namespace Morvane
