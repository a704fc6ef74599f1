#pragma once

namespace content {
// The sim dump's `ui` section: the scene, the visible panels, and every visible text, button,
// toggle and slider with its path, content, interactable flag and screen rectangle.
void RegisterUiDump();
}  // namespace content
