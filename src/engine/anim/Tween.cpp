/*
 * Runs chains of timed steps against game time. The static starters on Tweens build a Tween, Add
 * stores it, and OnTweens advances it each frame until its steps run out or it is killed. A step's
 * Begin function reads the start value and returns a setter, which Advance then feeds with eased
 * progress.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

Tween& Tween::SetDelay(float seconds) {
    // Acts on the step appended last, so it must follow the Then call it is meant for; with no
    // steps it does nothing.
    if (!steps_.empty()) steps_.back().delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (!steps_.empty()) steps_.back().ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return *this;
}

Tween& Tween::Then(float duration, Begin begin, float delay, Ease ease) {
    Step s;
    s.duration = std::max(0.0f, duration);
    s.delay = std::max(0.0f, delay);
    s.ease = ease;
    s.begin = std::move(begin);
    steps_.push_back(std::move(s));
    return *this;
}

namespace {

Tween::Begin MoveBegin(Ref<GameObject> target, Vector3 to, bool local) {
    // The start position is read when the step begins, so a chained move sets off from where the
    // previous step left the object. The target is looked up again on each call, and the setter
    // does nothing once it is gone.
    return [target, to, local]() -> Tween::Setter {
        GameObject* g = target.get();
        if (!g) return [](float) {};
        Vector3 from = local ? g->transform().localPosition() : g->transform().position();
        return [target, from, to, local](float e) {
            if (GameObject* o = target.get()) {
                // Unclamped, because the Back and Elastic easings pass values outside 0..1.
                Vector3 p = Vector3::LerpUnclamped(from, to, e);
                local ? o->transform().SetLocalPosition(p) : o->transform().SetPosition(p);
            }
        };
    };
}

Tween::Begin ScaleBegin(Ref<GameObject> target, Vector3 to) {
    return [target, to]() -> Tween::Setter {
        GameObject* g = target.get();
        if (!g) return [](float) {};
        Vector3 from = g->transform().localScale();
        return [target, from, to](float e) {
            if (GameObject* o = target.get())
                o->transform().SetLocalScale(Vector3::LerpUnclamped(from, to, e));
        };
    };
}

}  // namespace

Tween& Tween::ThenMove(const Vector3& worldTarget, float duration) {
    return Then(duration, MoveBegin(target_, worldTarget, false));
}

Tween& Tween::ThenScale(const Vector3& localScale, float duration) {
    return Then(duration, ScaleBegin(target_, localScale));
}

bool Tween::Advance(float dt) {
    float left = dt;
    while (current_ < steps_.size()) {
        Step& s = steps_[current_];
        s.elapsed += left;
        left = 0;
        if (s.elapsed < s.delay) return false;
        // Runs once, after the delay, so start values reflect changes made while waiting.
        if (!s.begun) {
            s.begun = true;
            s.set = s.begin ? s.begin() : Setter{};
        }
        const float t = s.elapsed - s.delay;
        // A zero duration fails this test and goes straight to the end value, so the division
        // never sees zero.
        if (t < s.duration) {
            if (s.set) s.set(Evaluate(s.ease, t / s.duration));
            return false;
        }
        // The step ends exactly on its end value; the rest of the frame goes to the next step.
        if (s.set) s.set(1.0f);
        left = t - s.duration;
        ++current_;
    }
    return true;
}

Tweens& Tweens::Of(Engine& engine) {
    if (auto* t = engine.GetSubsystem<Tweens>()) return *t;
    return engine.AddSubsystem<Tweens>();
}

Tweens& Tweens::Get() {
    return Of(Engine::Current());
}

// During a pass the tween goes to added_, since growing tweens_ would invalidate the loop in
// OnTweens. The lists own tweens by pointer, so the returned reference survives their growth until
// the finished tween is erased.
Tween& Tweens::Add(GameObject* target) {
    auto t = std::make_unique<Tween>();
    t->target_ = target;
    // Remembers that a target was given, which tells a lost object from a tween that never had
    // one.
    t->bound_ = target != nullptr;
    Tween& ref = *t;
    (running_ ? added_ : tweens_).push_back(std::move(t));
    return ref;
}

Tween& Tweens::Move(GameObject& target, const Vector3& to, float duration) {
    Tween& t = Get().Add(&target);
    return t.Then(duration, MoveBegin(&target, to, false));
}

Tween& Tweens::LocalMove(GameObject& target, const Vector3& to, float duration) {
    Tween& t = Get().Add(&target);
    return t.Then(duration, MoveBegin(&target, to, true));
}

Tween& Tweens::Scale(GameObject& target, const Vector3& to, float duration) {
    Tween& t = Get().Add(&target);
    return t.Then(duration, ScaleBegin(&target, to));
}

Tween& Tweens::Value(float from, float to, float duration, std::function<void(float)> set,
                     GameObject* owner) {
    Tween& t = Get().Add(owner);
    return t.Then(duration, [from, to, set]() -> Tween::Setter {
        return [from, to, set](float e) {
            if (set) set(from + (to - from) * e);
        };
    });
}

// Only marks the tweens; OnTweens erases them later, so the lists keep their shape if a setter
// calls this in mid-pass.
void Tweens::KillAll(const GameObject& target) {
    for (auto& t : tweens_)
        if (t->target_.get() == &target) t->Kill();
    for (auto& t : added_)
        if (t->target_.get() == &target) t->Kill();
}

std::size_t Tweens::activeCount() const {
    std::size_t n = 0;
    for (const auto& t : tweens_) n += !t->finished();
    for (const auto& t : added_) n += !t->finished();
    return n;
}

void Tweens::OnTweens() {
    const float dt = Engine::Current().clock().deltaTime();
    running_ = true;
    // Completion actions run after the pass, in the order the tweens were started, so an action
    // that starts or kills tweens never changes the list being walked.
    std::vector<std::function<void()>> completions;
    for (auto& t : tweens_) {
        if (t->finished()) continue;
        if (t->bound_ && !t->target_) {  // its object is gone: the tween dies silently
            t->Kill();
            continue;
        }
        if (t->Advance(dt)) {
            t->finished_ = true;
            if (t->onComplete_) completions.push_back(std::move(t->onComplete_));
        }
    }
    // Cleared before the actions run: the walk is over, so tweens they start can go straight into
    // tweens_.
    running_ = false;
    for (auto& c : completions) c();
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->finished(); });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

}  // namespace engine
