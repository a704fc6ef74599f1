#include "content/AppIconScene.h"

#include "content/ScreenKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace content {

using namespace content::screen;

void BuildAppIcon(engine::Engine& e) {
    engine::GameObject* cam = e.CreateGameObject("Main Camera");
    cam->AddComponent<engine::Camera>()->SetBackgroundColor(kSky);
    engine::GameObject* canvas = Canvas("AppIcon", 0);
    engine::Transform& c = canvas->transform();
    Fill(c, "Background", kSky)->GetComponent<engine::Image>()->raycastTarget = false;
    // On a square the reference's height fits: the pile, without its name, fills most of it.
    Title(c, {0.5f, 0.5f}, {0, -180}, 3.6f);
    if (engine::Transform* title = c.Find("Title"))
        if (engine::Transform* name = title->Find("Name")) name->gameObject().SetActive(false);
}

}  // namespace content
