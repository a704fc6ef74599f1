/*
 * Builds keyframe tracks and samples them at a given time. Each Add overload packs its value into
 * the same four floats and inserts it in time order, the order the binary search in Sample depends
 * on.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {
AnimationTrack& Insert(AnimationTrack& t, AnimationTrack::Key k) {
    // A key with an equal time goes after the existing one: with keys at 0, 1, 1 and 2, sampling
    // at 1 gives the second of the pair.
    auto at = std::upper_bound(t.keys.begin(), t.keys.end(), k.time,
                               [](float time, const AnimationTrack::Key& key) { return time < key.time; });
    t.keys.insert(at, k);
    return t;
}
}  // namespace

AnimationTrack& AnimationTrack::Add(float time, const Vector3& v) {
    return Insert(*this, {time, {v.x, v.y, v.z, 0}});
}

AnimationTrack& AnimationTrack::Add(float time, const Color& c) {
    return Insert(*this, {time, {c.r, c.g, c.b, c.a}});
}

AnimationTrack& AnimationTrack::Add(float time, bool active) {
    return Insert(*this, {time, {active ? 1.0f : 0.0f, 0, 0, 0}});
}

void AnimationTrack::Sample(float time, float out[4]) const {
    if (keys.empty()) return;
    const Key* a = &keys.front();
    const Key* b = a;
    if (time >= keys.back().time) {
        a = b = &keys.back();
    } else if (time > keys.front().time) {
        auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Key& k) { return t < k.time; });
        b = &*next;
        a = &*(next - 1);
    }
    // Active holds the earlier key's value. When a and b are the same key there is nothing to
    // blend, and the division below would be by zero.
    if (property == Property::Active || a == b) {
        std::copy(a->v, a->v + 4, out);
        return;
    }
    const float u = (time - a->time) / (b->time - a->time);
    for (int i = 0; i < 4; ++i) out[i] = a->v[i] + (b->v[i] - a->v[i]) * u;
}

AnimationTrack& AnimationClip::AddTrack(AnimationTrack::Property property, std::string path) {
    tracks.push_back(AnimationTrack{std::move(path), property, {}});
    // The reference holds only until the next AddTrack, which may reallocate the vector.
    return tracks.back();
}

}  // namespace engine
