#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Vector3.h"

namespace engine {

class Engine;

// A tween changes a value over game time: a list of steps run one after another, each with a
// delay, a duration and an easing. Leftover time of a finished step carries into the next, so a
// chain keeps its total length whatever the frame rate. A tween bound to an object dies with it
// (its completion action is not run then).
class Tween {
  public:
    using Setter = std::function<void(float eased)>;
    using Begin = std::function<Setter()>;  // captures start values when the step begins

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> action);
    // Appends a step that starts when the previous one ends.
    Tween& Then(float duration, Begin begin, float delay = 0, Ease ease = kDefaultEase);
    Tween& ThenMove(const Vector3& worldTarget, float duration);
    Tween& ThenScale(const Vector3& localScale, float duration);

    void Kill() { killed_ = true; }
    bool finished() const { return finished_ || killed_; }
    bool bound() const { return bound_; }
    GameObject* target() const { return target_.get(); }

  private:
    friend class Tweens;

    struct Step {
        float delay = 0;
        float duration = 0;
        Ease ease = kDefaultEase;
        Begin begin;
        Setter set;
        float elapsed = 0;  // counts the delay too
        bool begun = false;
    };

    // Advances by dt seconds; returns true once every step has finished.
    bool Advance(float dt);

    Ref<GameObject> target_;
    bool bound_ = false;
    std::vector<Step> steps_;
    std::size_t current_ = 0;
    std::function<void()> onComplete_;
    bool finished_ = false;
    bool killed_ = false;
};

// The engine subsystem that runs every tween at step 7 of the frame, on game time.
class Tweens : public Subsystem {
  public:
    // The live engine's tween runner (added to it on first use).
    static Tweens& Get();
    static Tweens& Of(Engine& engine);

    // Moves the object's world position to `to`.
    static Tween& Move(GameObject& target, const Vector3& to, float duration);
    static Tween& LocalMove(GameObject& target, const Vector3& to, float duration);
    static Tween& Scale(GameObject& target, const Vector3& to, float duration);
    // Runs `set` with a value going from `from` to `to`; bound to `owner` when given.
    static Tween& Value(float from, float to, float duration, std::function<void(float)> set,
                        GameObject* owner = nullptr);

    // Kills every tween bound to the object (no completion actions).
    void KillAll(const GameObject& target);
    std::size_t activeCount() const;

    void OnTweens() override;

  private:
    Tween& Add(GameObject* target);

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> added_;  // started while tweens run; joins next frame
    bool running_ = false;
};

}  // namespace engine
