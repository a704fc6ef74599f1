#pragma once

#include <cstdint>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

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
    // What the last hover cast saw; the next cast waits until one of these changes.
    struct HoverKey {
        engine::Vector3 pointer;
        const void* camera;
        std::uint64_t cameraChanges;
        engine::Vector3 position;
        const void* collider;
        bool operator==(const HoverKey& o) const {
            return pointer == o.pointer && camera == o.camera && cameraChanges == o.cameraChanges &&
                   position == o.position && collider == o.collider;
        }
    };
    HoverKey lastHover_{};
    bool hoverTested_ = false;
    ENGINE_RUNTIME(hovered_, defaultColor_, lastHover_, hoverTested_)
};

}  // namespace Morvane
