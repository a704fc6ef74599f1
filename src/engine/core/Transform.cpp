/*
 * Holds an object's local position, rotation and scale and derives world values from them on
 * demand. Local setters store the value, flag the subtree dirty and, on a real change, bump
 * counters up to the root. Refresh later rebuilds the cached matrix and rotation, ancestors first.
 * World setters convert into the parent's space and go through the local ones. Sibling moves also
 * count as structure changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
float SafeDiv(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

// Compares raw bytes, not values: 0.0 and -0.0 count as different, while a NaN with the same bits
// counts as equal.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Below a dirty transform everything is dirty too, because Refresh cleans the ancestors before the
// node itself. That lets the walk stop at the first one already dirty; clearing dirty_ without
// refreshing the parent would leave stale matrices below.
void Transform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::NoteChanged(bool structure) {
    // Ancestors are counted too, so a cache kept higher up sees a change below it by comparing
    // counters.
    for (Transform* t = this; t; t = t->parent_) {
        ++t->changes_;
        if (structure) ++t->structureChanges_;
    }
    if (structure) gameObject_->CountStructureChange();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->Refresh();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    Refresh();
    return {world_.m[12], world_.m[13], world_.m[14]};
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetLocalPosition(const Vector3& local) {
    // Writing the value it already has (a layout pass, an icon facing a still camera) is no
    // change for the caches above.
    const bool same = SameBits(localPosition_, local);
    localPosition_ = local;
    MarkDirty();
    if (!same) NoteChanged();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    Refresh();
    return worldRotation_;
}

// World rotation is parent * local, so the local one is inverse(parent) * world. Normalizing keeps
// rounding errors from building up.
void Transform::SetRotation(const Quaternion& world) {
    SetLocalRotation(parent_ ? Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * world)
                             : world);
}

void Transform::SetLocalRotation(const Quaternion& local) {
    const bool same = SameBits(localRotation_, local);
    localRotation_ = local;
    MarkDirty();
    if (!same) NoteChanged();
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

void Transform::SetLocalScale(const Vector3& scale) {
    const bool same = SameBits(localScale_, scale);
    localScale_ = scale;
    MarkDirty();
    if (!same) NoteChanged();
}

// Multiplies scales per axis up the chain and ignores rotation: a local scale of 3 under a parent
// of 2 gives 6.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(p->localScale_, s);
    return s;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    const Quaternion r = Quaternion::Euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left turns about the world axes.
    if (space == Space::Self)
        SetLocalRotation(Quaternion::Normalize(localRotation_ * r));
    else
        SetRotation(Quaternion::Normalize(r * rotation()));
}

void Transform::Rotate(const Vector3& axis, float angleDeg, Space space) {
    const Quaternion r = Quaternion::AngleAxis(angleDeg, axis);
    if (space == Space::Self)
        SetLocalRotation(Quaternion::Normalize(localRotation_ * r));
    else
        SetRotation(Quaternion::Normalize(r * rotation()));
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Quaternion current = rotation();
    SetRotation(Quaternion::LookRotation(worldTarget - position(), worldUp, current));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Starts at this transform, so it is true for itself; SetParent relies on that to refuse a
// transform as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& g = *gameObject_;
    if (g.destroyed_) return;
    if (parent == parent_) {
        // Unity moves the object to the end even when the parent is unchanged.
        if (parent) SetAsLastSibling();
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + parent->gameObject().name() + "' lies under '" + g.name() +
                   "'; a transform cannot become its own descendant");
        return;
    }
    if (parent && (parent->gameObject().template_ != g.template_ || parent->gameObject().destroyed_)) {
        Log::Error("SetParent: cannot put '" + g.name() + "' under '" + parent->gameObject().name() +
                   "' (template and scene objects do not mix, destroyed objects take no children)");
        return;
    }
    // Read before the move, since all three are computed through the current parent chain.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    g.MoveUnder(parent);
    if (worldPositionStays) {
        SetPositionAndRotation(worldPos, worldRot);
        // Divides out the new parent's scale: world 6 under a parent of 2 becomes local 3. An axis
        // where the parent's scale is 0 gets 0 instead of infinity or NaN.
        const Vector3 ps = parent ? parent->lossyScale() : Vector3::one;
        SetLocalScale(
            {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)});
    }
    g.RefreshActiveBelow();
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) {
        Log::Error("GetChild(" + std::to_string(i) + ") on '" + gameObject_->name() + "' with " +
                   std::to_string(childCount()) + " children");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(i)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    if (gameObject_->template_) return 0;
    return gameObject_->RootIndex();
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        // Clamped against the list without this entry, so the index is the final position: in A,
        // B, C, moving A to 5 clamps to 2 and gives B, C, A.
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, this);
    } else if (!gameObject_->template_) {
        if (!gameObject_->SetRootIndex(index)) return;
    }
    gameObject_->NoteOrderChanged();
    NoteChanged(true);
}

void Transform::SetAsLastSibling() {
    // Far past a real child count, so the clamp in SetSiblingIndex puts a child at the end.
    SetSiblingIndex(1 << 30);
}

// Looks at direct children only; with duplicate names the first in sibling order wins.
Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_)
        if (c->gameObject_->name() == name) return c;
    return nullptr;
}

}  // namespace engine
