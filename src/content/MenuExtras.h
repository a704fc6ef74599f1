#pragma once

namespace engine {
class Transform;
}

namespace content {

// On the menu's main panel: the daily challenge button (with the streak) and the short level
// path (the levels just won and the next ones, with the attempts each took). docs/daily.md.
void BuildMenuExtras(engine::Transform& mainPanel);

}  // namespace content
