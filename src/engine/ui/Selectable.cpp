#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>())
            if (!g->interactable) return false;
    return true;
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Refresh();
}

void Toggle::Refresh() {
    if (GameObject* g = graphic.get()) g->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

float Slider::Clean(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = static_cast<float>(Mathf::RoundToInt(v));
    return v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetValue(float v) {
    const float c = Clean(v);
    if (c == value_) return;
    value_ = c;
    Refresh();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    Refresh();
}

void Slider::Refresh() {
    const float n = normalizedValue();
    if (Image* f = fill.get()) {
        f->filled = true;
        f->SetFillAmount(n);
    }
    if (RectTransform* h = handle.get()) {
        h->anchorMin.x = h->anchorMax.x = n;
        h->anchoredPosition.x = 0;
    }
}

void Slider::FromPointer(float screenX) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    const ScreenRect r = rt->screenRect();
    if (r.width <= 0) return;
    const float n = std::clamp((screenX - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    FromPointer(e.position.x);
}
void Slider::OnDrag(const PointerEventData& e) {
    FromPointer(e.position.x);
}

void Dropdown::SetValue(int index) {
    const int old = value_;
    SetValueWithoutNotify(index);
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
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
        const float need = listHeight * own->scale();
        float screenTop = static_cast<float>(Camera::screenHeight());
        if (const Canvas* c = own->canvas())
            if (const RectTransform* crt = c->GetComponent<RectTransform>())
                screenTop = crt->screenRect().y + crt->screenRect().height;
        const float below = r.y, above = screenTop - (r.y + r.height);
        upwards = below < need && above > below;
    }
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
        rt->Place({0, -itemHeight * static_cast<float>(i)}, {0, itemHeight});
        auto* bg = item->AddComponent<Image>();
        bg->color = static_cast<int>(i) == value_ ? Color{0.85f, 0.9f, 1.0f, 1.0f} : listColor;
        auto* label = item->AddComponent<Text>();
        label->text = options[i];
        label->color = itemTextColor;
        label->fontSize = itemHeight * 0.5f;
        auto* b = item->AddComponent<Button>();
        b->targetGraphic = bg;
        Ref<Dropdown> owner = this;
        const int index = static_cast<int>(i);
        b->onClick.AddListener([owner, index] {
            if (Dropdown* d = owner.get()) {
                d->Hide();
                d->SetValue(index);
            }
        });
    }
    list_ = list;
}

void Dropdown::Hide() {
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

ENGINE_FIELD_CODE(engine::Button);
ENGINE_FIELD_CODE(engine::Toggle);
ENGINE_FIELD_CODE(engine::Slider);
ENGINE_FIELD_CODE(engine::Dropdown);
