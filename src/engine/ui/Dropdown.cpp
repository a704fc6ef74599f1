/*
 * Shows the chosen option in a caption and builds the option list as child objects when opened.
 * Show creates one button per option; a click on it closes the list and then sets the value, which
 * refreshes the caption and raises the event if the value changed. list_ refers to the open list
 * and doubles as the expanded flag.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Dropdown::SetValue(int index) {
    const int old = value_;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and value 2, SetValue(9) lands on 2 again and
    // raises nothing.
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // With no options last is 0 rather than -1, so the clamp range stays valid, value_ becomes 0
    // and the caption is emptied.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    value_ = std::clamp(index, 0, last);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.get())
        t->text =
            value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : std::string();
}

void Dropdown::Show() {
    if (list_ || options.empty() || !IsInteractable()) return;
    Engine& e = Engine::Current();
    GameObject* list = e.CreateGameObject("Dropdown List", &transform());
    auto* lrt = list->AddComponent<RectTransform>();
    const float listHeight = itemHeight * static_cast<float>(options.size());
    // The list hangs below unless it would leave the screen there and there is more room above
    // (a dropdown in a bottom bar).
    bool upwards = false;
    if (const RectTransform* own = GetComponent<RectTransform>()) {
        const ScreenRect r = own->screenRect();
        // listHeight is in reference units and the rects are in pixels: four 90-unit items at
        // scale 0.5 need 180 pixels.
        const float need = listHeight * own->scale();
        float screenTop = static_cast<float>(Camera::screenHeight());
        if (const Canvas* c = own->canvas())
            if (const RectTransform* crt = c->GetComponent<RectTransform>())
                screenTop = crt->screenRect().y + crt->screenRect().height;
        const float below = r.y, above = screenTop - (r.y + r.height);
        upwards = below < need && above > below;
    }
    // Both anchors lie on the same horizontal edge, so the height comes from sizeDelta alone. The
    // pivot takes the list's opposite edge, which makes it grow away from the dropdown.
    lrt->anchorMin = {0, upwards ? 1.0f : 0.0f};
    lrt->anchorMax = {1, upwards ? 1.0f : 0.0f};
    lrt->pivot = {0.5f, upwards ? 0.0f : 1.0f};
    lrt->Place({0, 0}, {0, listHeight});
    list->AddComponent<Image>()->color = listColor;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item =
            e.CreateGameObject("Item " + std::to_string(i) + ": " + options[i], &list->transform());
        auto* rt = item->AddComponent<RectTransform>();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1.0f};
        // Items hang from the list's top edge: at height 90, item 2 starts 180 units down.
        rt->Place({0, -itemHeight * static_cast<float>(i)}, {0, itemHeight});
        auto* bg = item->AddComponent<Image>();
        bg->color = static_cast<int>(i) == value_ ? Color{0.85f, 0.9f, 1.0f, 1.0f} : listColor;
        auto* label = item->AddComponent<Text>();
        label->text = options[i];
        label->color = itemTextColor;
        label->fontSize = itemHeight * 0.5f;
        auto* b = item->AddComponent<Button>();
        b->targetGraphic = bg;
        // The listener reaches the dropdown through a Ref that it checks first, so a click with no
        // owner left does nothing.
        Ref<Dropdown> owner = this;
        const int index = static_cast<int>(i);
        b->onClick.AddListener([owner, index] {
            if (Dropdown* d = owner.get()) {
                // Closed before the value changes, so onValueChanged listeners already see
                // isExpanded() as false.
                d->Hide();
                d->SetValue(index);
            }
        });
    }
    list_ = list;
}

void Dropdown::Hide() {
    // Without an open list nothing is destroyed, so OnDisable can call this unconditionally.
    if (GameObject* l = list_.get()) Destroy(*l);
    list_ = nullptr;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (list_)
        Hide();
    else
        Show();
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::Dropdown);
