#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}

namespace Morvane {

// The keyboard-movement hint: one animated key per W/A/S/D and arrow; each key pressed plays its
// hint once; done (and remembered under "MovementTutorialDone") when all were pressed or after
// `disableAfterSecondsPassed` seconds.
class TutorialMovement : public engine::ComponentT<TutorialMovement> {
  public:
    static constexpr const char* kDoneKey = "MovementTutorialDone";

    float disableAfterSecondsPassed = 10;
    bool isOnlyPlayingOnce = true;
    std::vector<engine::Ref<engine::Animation>> keyAnims;
    std::vector<char> keysNeedToBePressed;

    TutorialMovement();
    void Start() override;
    void Update() override;
    void CheckUserInputs();
    void PressedKey(char pressedCharacter);

    ENGINE_FIELDS(disableAfterSecondsPassed, isOnlyPlayingOnce, keyAnims, keysNeedToBePressed)

  private:
    void Done();
};

}  // namespace Morvane
