/*
 * Poses an object and its children from keyframed clips. Starting a clip applies its pose at time
 * 0 at once; after that the Animations subsystem ticks the enabled, playing components with the
 * frame's game time, and each tick moves the playhead and writes the sampled track values to the
 * children their paths name. A tick looks its clip up by name again, so a clip swapped in under
 * the same name takes over at the current time.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {

// Goes down one child per path part, so "a/b" looks up "a", then "b" below it. An empty path gives
// the root itself, and a null from Find ends the walk and is returned.
Transform* FindPath(Transform& root, const std::string& path) {
    Transform* t = &root;
    std::size_t start = 0;
    while (t && start < path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        t = t->Find(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return t;
}

// The first kind of component found takes the colour; the material is only the fallback.
void SetColor(GameObject& g, const Color& c) {
    if (auto* s = g.GetComponent<SpriteRenderer>()) return s->SetColor(c);
    if (auto* t = g.GetComponent<TextMesh>()) return t->SetColor(c);
    if (auto* r = g.GetComponent<Renderer>())
        if (Material* m = r->material()) m->SetColor(c);
}

}  // namespace

void Animation::AddClip(AnimationClipPtr c, const std::string& name) {
    // Replacing in place keeps names unique, since GetClip returns the first match.
    for (auto& [n, existing] : clips_)
        if (n == name) {
            existing = std::move(c);
            return;
        }
    clips_.emplace_back(name, std::move(c));
}

AnimationClipPtr Animation::GetClip(const std::string& name) const {
    for (const auto& [n, c] : clips_)
        if (n == name) return c;
    return nullptr;
}

bool Animation::Play() {
    return !clip.empty() && Play(clip);
}

bool Animation::Play(const std::string& name) {
    AnimationClipPtr c = GetClip(name);
    if (!c) return false;
    Animations::Get();  // make sure the engine steps animations
    current_ = name;
    time_ = 0;
    playing_ = true;
    Apply(*c, 0);
    return true;
}

void Animation::Stop() {
    playing_ = false;
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::OnDisable() {
    playing_ = false;
}

void Animation::Tick(float dt) {
    if (!playing_) return;
    AnimationClipPtr c = GetClip(current_);
    if (!c) {
        playing_ = false;
        return;
    }
    time_ += dt;
    // The leftover carries into the next round: at length 1, time 0.9 plus 0.4 gives 1.3, then
    // 0.3. The length test keeps a looping clip of length 0 out of a subtraction that would never
    // end; such a clip stops instead.
    if (c->loop && c->length > 0) {
        while (time_ >= c->length) time_ -= c->length;
    } else if (time_ >= c->length) {
        time_ = c->length;
        playing_ = false;  // the last pose stays
    }
    Apply(*c, time_);
}

void Animation::Apply(const AnimationClip& c, float t) {
    for (const auto& track : c.tracks) {
        Transform* target = FindPath(transform(), track.path);
        if (!target || track.keys.empty()) continue;
        float v[4] = {0, 0, 0, 0};
        track.Sample(t, v);
        using P = AnimationTrack::Property;
        switch (track.property) {
            case P::LocalPosition:
                target->SetLocalPosition({v[0], v[1], v[2]});
                break;
            case P::LocalEulerAngles:
                target->SetLocalEulerAngles({v[0], v[1], v[2]});
                break;
            case P::LocalScale:
                target->SetLocalScale({v[0], v[1], v[2]});
                break;
            case P::Active:
                target->gameObject().SetActive(v[0] != 0);
                break;
            case P::Color:
                SetColor(target->gameObject(), Color{v[0], v[1], v[2], v[3]});
                break;
        }
    }
}

Animations& Animations::Get() {
    Engine& e = Engine::Current();
    if (auto* a = e.GetSubsystem<Animations>()) return *a;
    return e.AddSubsystem<Animations>();
}

void Animations::OnTweens() {
    Engine& e = Engine::Current();
    const float dt = e.clock().deltaTime();
    for (Animation* a : e.FindObjectsOfType<Animation>())
        if (a->enabled() && a->isPlaying()) a->Tick(dt);
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::Animation);
