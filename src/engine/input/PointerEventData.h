#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

// What a pointer handler (OnPointerDown, OnDrag, OnPointerUp, OnEndDrag, OnPointerClick) learns
// about the gesture. Positions are screen pixels, origin bottom-left. The object pointers are
// valid for the duration of the call only; keep a Ref<> to hold on to one.
struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 delta;          // movement since the previous event of this gesture
    Vector2 pressPosition;  // where the gesture began
    int button = 0;         // 0: primary (left mouse button or touch)
    // The object pressed at the start of the gesture (it receives every event of the gesture).
    GameObject* pressTarget = nullptr;
    // The object under the pointer at this event (UI first, then the world), or null.
    GameObject* currentTarget = nullptr;
    // Where the pick ray met currentTarget's collider, when the world was hit.
    Vector3 worldPosition;
    bool hasWorldPosition = false;
    // The pointer has moved further than the drag threshold since the press.
    bool dragging = false;
    // The gesture was broken off (focus lost, touch cancelled), not ended by the player.
    bool cancelled = false;
    // The gesture is a finger's, not the mouse's.
    bool touch = false;
};

}  // namespace engine
