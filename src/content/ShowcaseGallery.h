#pragma once

namespace engine {
class Engine;
}

// The "Showcase" scene is the template's gallery: the classic board at the origin (its object
// names unchanged: "Showcase/Board/Cell N", "Showcase/Offers/Slot K",
// the camera starting in "Showcase/CamHolder"), its stop "Gallery/Classic/Showcase" first in the
// gallery's list, and every variant set-up far to its side under "Gallery/<Category>/<Set-up>",
// each with its cam holder. The main camera (MainCameraController)
// starts on the classic board; the category buttons, the previous/next buttons and the arrow
// keys move it. Only the focused set-up is in view and only its screen UI shows; the others keep
// running, so a board left mid-merge finishes in the background.
namespace content {

void BuildShowcaseGallery(engine::Engine& engine);

}  // namespace content
