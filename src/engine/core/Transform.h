#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a GameObject, and its place in the hierarchy. Local values are
// stored; world values are derived through the parent chain. The child list is ordered: child 0
// first, re-parented objects are appended at the end.
class Transform : public Object {
  public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& local);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& local);
    void SetPositionAndRotation(const Vector3& world, const Quaternion& rotation);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    // World scale as the product of the chain's local scales (exact without skew).
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 forward() const { return rotation() * Vector3::forward; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    // Rotation only (no scale): a direction keeps its length.
    Vector3 TransformDirection(const Vector3& v) const { return rotation() * v; }
    Vector3 InverseTransformDirection(const Vector3& v) const { return Quaternion::Inverse(rotation()) * v; }
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }

    // Space::Self rotates about the local axes (applied after the current rotation), World about
    // the world axes.
    void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angleDeg, Space space = Space::Self);
    void Translate(const Vector3& delta, Space space = Space::Self);
    // Points forward at the target; keeps the rotation when that is impossible (target here,
    // or straight along up).
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up);

    Transform* parent() const { return parent_; }
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // Appends at the end of the new parent's children (nullptr: the scene root). With
    // worldPositionStays the world pose is kept (the new parent's scale divided out); otherwise
    // the local values are kept. Refuses cycles and mixing templates with scene objects.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr (and an error line) when i is out of range.
    Transform* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped into range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child with exactly this name, or nullptr.
    Transform* Find(const std::string& name) const;
    const std::vector<Transform*>& children() const { return children_; }

    // Counters that grow with every change at or below this transform, for caches of facts about
    // a subtree (its bounds, its layout), so a frame in which nothing changed recomputes nothing.
    // changes(): poses, children added, removed or reordered, objects activated or deactivated,
    // components added, removed, enabled or disabled, and what a renderer draws (NoteChanged).
    // structureChanges(): the same without poses and drawn content.
    std::uint64_t changes() const { return changes_; }
    std::uint64_t structureChanges() const { return structureChanges_; }
    // Counts a change here for this transform and every ancestor.
    void NoteChanged(bool structure = false);

    // Conveniences forwarding to the GameObject (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  private:
    friend class GameObject;
    friend class Engine;
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    // World values are cached; a change marks the transform and everything below it. A dirty
    // transform always has dirty descendants, so marking stops at the first dirty one.
    void MarkDirty();
    void Refresh() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    mutable bool dirty_ = true;
    std::uint64_t changes_ = 0;
    std::uint64_t structureChanges_ = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"
