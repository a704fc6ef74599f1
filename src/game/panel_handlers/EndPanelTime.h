#pragma once

// The end panels slow game time almost to a stop (never 0, so every timer keeps its meaning);
// their own buttons keep working.
inline constexpr float kEndPanelTimeScale = 0.00001f;
