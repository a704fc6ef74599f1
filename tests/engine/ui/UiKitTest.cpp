#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlatformEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiKit.h"

namespace engine {
namespace {

using T = PlatformEventType;

// The kit's canvases at the reference resolution (scale 1): a widget placed at {0, 0} from the
// centre anchor sits at (540, 960).
class UiKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Camera::SetScreenSize(1080, 1920);
        input = &InputSystem::Install(e);
        input->state().SetScreenSize(1080, 1920);
        input->state().SetDrawableSize(1080, 1920);
        UISystem::Get();
    }

    // (x, y) in bottom-left screen pixels.
    void Tap(float x, float y) {
        Frame(PlatformEvent::Pointer(T::PointerDown, x, 1920 - y));
        Frame(PlatformEvent::Pointer(T::PointerUp, x, 1920 - y));
    }
    void Frame(const PlatformEvent& ev) {
        input->Enqueue(ev);
        e.Step(1.0f / 60.0f);
    }

    Engine e;
    InputSystem* input = nullptr;
};

// The SDK overlays sit over a scene's own UI: the overlay takes the tap through its button's
// caption, and it stays when the scene under it is replaced.
TEST_F(UiKitTest, OverlayCanvasTakesTheTapAboveTheSceneAndOutlivesIt) {
    e.scenes().RegisterScene("Next", [](Engine&) {});
    int under = 0, over = 0;
    GameObject* overlay = ui::OverlayCanvas(e, "Overlay", 10);
    Button* close = ui::TextButton(overlay->transform(), "Close", "Close", {0.5f, 0.5f}, {0, 0}, {400, 140},
                                   Color(0.8f, 0.3f, 0.3f, 1), [&] { ++over; });
    // Made later, but sorted below the overlay.
    GameObject* scene = ui::CanvasRoot(e, "Scene UI");
    ui::TextButton(scene->transform(), "Under", "Under", {0.5f, 0.5f}, {0, 0}, {1080, 1920},
                   Color(0.2f, 0.2f, 0.2f, 1), [&] { ++under; });
    e.Step(1.0f / 60.0f);

    Tap(540, 960);  // on the caption, in the middle of the overlay's button
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap(100, 100);  // beside it: the scene's button
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    EXPECT_TRUE(overlay->GetComponent<Canvas>()->shrink);
    Ref<GameObject> sceneRef(scene), overlayRef(overlay);
    e.scenes().LoadScene("Next");
    e.Step(1.0f / 60.0f);
    e.Step(1.0f / 60.0f);
    EXPECT_FALSE(sceneRef);
    ASSERT_TRUE(overlayRef);
    EXPECT_EQ(overlayRef->transform().childCount(), 1);
    Tap(540, 960);
    EXPECT_EQ(over, 2);
    EXPECT_EQ(close->GetComponent<Image>()->cornerRadius, 35);  // a quarter of its height
}

// The styled widgets start from the value given (kept in range), show it (the toggle's accent
// face, the slider's fill and knob, the drop-down's caption) and answer taps on their icons.
TEST_F(UiKitTest, StyledWidgetsStartFromTheirValueAndTakeTapsThroughTheirIcons) {
    GameObject* root = ui::CanvasRoot(e, "UI");
    Transform& t = root->transform();
    Toggle* toggle = ui::IconToggle(t, "Vibration", "vibration", {0.5f, 0.5f}, {0, 400}, 136, false);
    Slider* slider = ui::TrackSlider(t, "Volume", {0.5f, 0.5f}, {0, 0}, {400, 60}, 0, 10, true, 7.6f);
    Slider* high = ui::TrackSlider(t, "High", {0.5f, 0.5f}, {0, -200}, {400, 60}, 0, 1, false, 3);
    Dropdown* list =
        ui::OptionDropdown(t, "Look", {"plain", "pulse", "coins"}, {0.5f, 0.5f}, {0, -600}, {400, 90}, 7);
    int presses = 0;
    Button* icon = ui::IconButton(t, "Play", "play", {0.5f, 0.5f}, {300, 400}, 120, "Play");
    icon->onClick.AddListener([&] { ++presses; });
    e.Step(1.0f / 60.0f);

    GameObject& face = toggle->transform().Find("On")->gameObject();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(face.activeSelf());
    Tap(540, 1360);  // the toggle's icon
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(face.activeSelf());

    EXPECT_EQ(slider->value(), 8);  // whole numbers
    EXPECT_FLOAT_EQ(slider->handle->anchorMin.x, 0.8f);
    EXPECT_FLOAT_EQ(slider->fill->fillAmount, 0.8f);
    EXPECT_EQ(high->value(), 1);    // clamped to the range
    Tap(540 - 200 + 100, 960);      // a quarter along the track, over the fill
    EXPECT_EQ(slider->value(), 2);  // 2.5 rounds half to even

    EXPECT_EQ(list->value(), 2);
    EXPECT_EQ(list->captionText->text, "coins");

    Tap(840, 1360);  // the icon of the round button
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace engine
