/*
 * Folds platform events into button and key flags, a pointer position and an ordered list of
 * primary-pointer transitions. BeginFrame must run before the frame's events go through Apply,
 * since it wipes the edges and the list while held flags carry over. Apply maps positions with
 * ToScreen and sends presses and releases through Press and Release, which ignore repeats; the
 * getters only read the resulting flags. The transition list keeps the order of events, which the
 * flags alone would lose.
 */
#include "engine/input/InputState.h"

namespace engine {

InputState::InputState() {
    position_ = Vector2(0, 0);
}

void InputState::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
}

void InputState::SetDrawableSize(int width, int height) {
    // ToScreen divides by these sizes, so a zero or negative report is dropped and the last usable
    // size stays.
    if (width > 0 && height > 0) {
        drawableWidth_ = width;
        drawableHeight_ = height;
    }
}

void InputState::BeginFrame() {
    // held is left alone: a button kept down across frames still reads as held, with no new down
    // edge.
    for (auto& b : buttons_) b.down = b.up = false;
    for (auto& k : keys_) k.down = k.up = false;
    transitions_.clear();
}

Vector2 InputState::ToScreen(float x, float y) const {
    const float sx = static_cast<float>(screenWidth_) / static_cast<float>(drawableWidth_);
    const float sy = static_cast<float>(screenHeight_) / static_cast<float>(drawableHeight_);
    // With a 1080 x 1920 screen and a 540 x 960 drawable both scales are 2, so the top-left point
    // (100, 60) becomes (200, (960 - 60) * 2) = (200, 1800).
    return Vector2(x * sx, (static_cast<float>(drawableHeight_) - y) * sy);
}

void InputState::Press(Edges& e) {
    if (e.held) return;  // auto-repeat, or a second finger wrongly marked primary
    e.held = true;
    // An up edge set earlier in the frame is kept, so a release followed by a press shows both
    // edges.
    e.down = true;
}

void InputState::Release(Edges& e) {
    // A release with no press on record, such as one arriving after ReleaseAll, gives no up edge.
    if (!e.held) return;
    e.held = false;
    // down stays set, so a tap that fits within one frame reads as down and up with held false.
    e.up = true;
}

void InputState::Apply(const PlatformEvent& e) {
    switch (e.type) {
        case PlatformEventType::PointerDown:
        case PlatformEventType::PointerMove:
        case PlatformEventType::PointerUp: {
            // Only the primary pointer is followed: a second finger must not move or release
            // what the first one holds.
            if (!e.pointer.primary) return;
            const Vector2 p = ToScreen(e.pointer.x, e.pointer.y);
            const int b = e.pointer.button;
            // An unknown button still moves the pointer below; only its edges are skipped.
            const bool known = b >= 0 && b < kButtons;
            if (e.type == PlatformEventType::PointerMove) {
                // An event that maps to the same point adds no transition.
                if (p.x != position_.x || p.y != position_.y)
                    transitions_.push_back({PointerTransition::Kind::Move, p});
                position_ = p;
                return;
            }
            // A press or release somewhere else first moves the pointer there.
            if (p.x != position_.x || p.y != position_.y)
                transitions_.push_back({PointerTransition::Kind::Move, p});
            position_ = p;
            if (!known) return;
            Edges& edges = buttons_[static_cast<size_t>(b)];
            // Taken before Press or Release changes it. Only a real change of button 0 becomes a
            // transition, so a repeated down cannot start a second gesture; buttons 1 and 2 set
            // edges but add no Down or Up.
            const bool wasHeld = edges.held;
            if (e.type == PlatformEventType::PointerDown) {
                Press(edges);
                if (b == 0 && !wasHeld)
                    transitions_.push_back({PointerTransition::Kind::Down, p, e.pointer.pointerId != 0});
            } else {
                Release(edges);
                if (b == 0 && wasHeld)
                    transitions_.push_back(
                        {e.pointer.cancelled ? PointerTransition::Kind::Cancel : PointerTransition::Kind::Up,
                         p});
            }
            return;
        }
        case PlatformEventType::KeyDown:
        case PlatformEventType::KeyUp: {
            auto key = FromPlatformKey(e.key.key);
            // Keys without a KeyCode counterpart, such as Home or Semicolon, leave the state
            // untouched.
            if (!key) return;
            Edges& edges = keys_[static_cast<size_t>(*key)];
            if (e.type == PlatformEventType::KeyDown)
                Press(edges);
            else
                Release(edges);
            return;
        }
        case PlatformEventType::Resize:
            // Applies to the events that follow; position_ is not rescaled until the next pointer
            // event.
            SetDrawableSize(e.size.width, e.size.height);
            return;
        case PlatformEventType::FocusLost:
            ReleaseAll();
            return;
        case PlatformEventType::FocusGained:
        case PlatformEventType::Quit:
            return;
    }
}

void InputState::ReleaseAll() {
    // Must come before the loops, which clear held. The Cancel lets the pointer dispatch close its
    // gesture without a click.
    if (buttons_[0].held) transitions_.push_back({PointerTransition::Kind::Cancel, position_});
    for (auto& b : buttons_) Release(b);
    for (auto& k : keys_) Release(k);
}

bool InputState::GetMouseButton(int button) const {
    // The range test comes first, so a bad index reads as false and never reaches the array.
    return button >= 0 && button < kButtons && buttons_[static_cast<size_t>(button)].held;
}
bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kButtons && buttons_[static_cast<size_t>(button)].down;
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kButtons && buttons_[static_cast<size_t>(button)].up;
}

bool InputState::GetKey(KeyCode key) const {
    // Valid also rejects None, whose slot 0 is never filled.
    return Valid(key) && keys_[static_cast<size_t>(key)].held;
}
bool InputState::GetKeyDown(KeyCode key) const {
    return Valid(key) && keys_[static_cast<size_t>(key)].down;
}
bool InputState::GetKeyUp(KeyCode key) const {
    return Valid(key) && keys_[static_cast<size_t>(key)].up;
}

bool InputState::anyKey() const {
    // down is tested beside held so that a key tapped and released within the frame still counts.
    for (const auto& k : keys_)
        if (k.held || k.down) return true;
    for (const auto& b : buttons_)
        if (b.held || b.down) return true;
    return false;
}

std::optional<KeyCode> InputState::FromPlatformKey(PlatformKey key) {
    const int k = static_cast<int>(key);
    // Letters, digits and F-keys run without gaps in both enums, so an offset carries over:
    // PlatformKey::C is 67, 67 - 65 = 2, and KeyCode::A + 2 is KeyCode::C.
    if (k >= static_cast<int>(PlatformKey::A) && k <= static_cast<int>(PlatformKey::Z))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - static_cast<int>(PlatformKey::A)));
    if (k >= static_cast<int>(PlatformKey::Num0) && k <= static_cast<int>(PlatformKey::Num9))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) +
                                    (k - static_cast<int>(PlatformKey::Num0)));
    if (k >= static_cast<int>(PlatformKey::F1) && k <= static_cast<int>(PlatformKey::F12))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - static_cast<int>(PlatformKey::F1)));
    switch (key) {
        case PlatformKey::Space:
            return KeyCode::Space;
        case PlatformKey::Escape:
            return KeyCode::Escape;
        case PlatformKey::Enter:
            return KeyCode::Return;
        case PlatformKey::Tab:
            return KeyCode::Tab;
        case PlatformKey::Backspace:
            return KeyCode::Backspace;
        case PlatformKey::Delete:
            return KeyCode::Delete;
        case PlatformKey::Right:
            return KeyCode::RightArrow;
        case PlatformKey::Left:
            return KeyCode::LeftArrow;
        case PlatformKey::Down:
            return KeyCode::DownArrow;
        case PlatformKey::Up:
            return KeyCode::UpArrow;
        case PlatformKey::LeftShift:
            return KeyCode::LeftShift;
        case PlatformKey::RightShift:
            return KeyCode::RightShift;
        case PlatformKey::LeftControl:
            return KeyCode::LeftControl;
        case PlatformKey::RightControl:
            return KeyCode::RightControl;
        case PlatformKey::LeftAlt:
            return KeyCode::LeftAlt;
        case PlatformKey::RightAlt:
            return KeyCode::RightAlt;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
