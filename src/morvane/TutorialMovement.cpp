/*
 * Checks off the movement keys as they are pressed, playing the matching key animation each time
 * one is removed from the list. Done runs when the list is empty or the timer from Start expires,
 * and it stores a flag in PlayerPrefs. On a later start that flag disables the object before any
 * timer is set, if isOnlyPlayingOnce is on.
 */
#include "morvane/TutorialMovement.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/storage/PlayerPrefs.h"

namespace Morvane {

namespace {
constexpr const char* kDone = "Done";
}

TutorialMovement::TutorialMovement() {
    RegisterMethod(kDone, [this] { Done(); });
}

void TutorialMovement::Start() {
    if (isOnlyPlayingOnce && engine::PlayerPrefs::GetInt(kDoneKey, 0) == 1) {
        gameObject().SetActive(false);
        return;
    }
    Invoke(kDone, disableAfterSecondsPassed);
}

void TutorialMovement::Update() {
    CheckUserInputs();
}

void TutorialMovement::CheckUserInputs() {
    using engine::KeyCode;
    // The down arrow uses 'B' because 'D' already stands for the D key.
    static constexpr std::pair<KeyCode, char> kKeys[] = {
        {KeyCode::W, 'W'},       {KeyCode::A, 'A'},          {KeyCode::S, 'S'},
        {KeyCode::D, 'D'},       {KeyCode::RightArrow, 'R'}, {KeyCode::LeftArrow, 'L'},
        {KeyCode::UpArrow, 'U'}, {KeyCode::DownArrow, 'B'},
    };
    for (const auto& [key, c] : kKeys)
        if (engine::Input::GetKeyDown(key)) PressedKey(c);
}

void TutorialMovement::PressedKey(char pressedCharacter) {
    engine::Animation* hint = nullptr;
    // Takes the first animation whose object name contains the character; the match is
    // case-sensitive.
    for (auto& a : keyAnims)
        if (auto* anim = a.get();
            anim && anim->gameObject().name().find(pressedCharacter) != std::string::npos) {
            hint = anim;
            break;
        }
    auto it = std::find(keysNeedToBePressed.begin(), keysNeedToBePressed.end(), pressedCharacter);
    if (it != keysNeedToBePressed.end()) {
        if (hint) hint->Play();
        keysNeedToBePressed.erase(it);
    }
    if (keysNeedToBePressed.empty()) Done();
}

void TutorialMovement::Done() {
    engine::PlayerPrefs::SetInt(kDoneKey, 1);
    gameObject().SetActive(false);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::TutorialMovement);
