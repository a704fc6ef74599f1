#pragma once

#include <cstdint>

namespace engine {

class Object;

namespace detail {
// Shared liveness record behind every Ref<>: the object clears `object` when it is destroyed;
// the record itself lives until the last handle lets go. Handles are main-thread only, so the
// count is a plain integer.
struct LiveBlock {
    Object* object;
    std::uint32_t count;
};
}  // namespace detail

// Base of everything a Ref<> can point at (game objects, transforms, components). Copying an
// Object never copies its identity: a copy is a new object with its own liveness record.
class Object {
  public:
    Object() : block_(new detail::LiveBlock{this, 1}) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // False once the engine has destroyed the object (Refs then read null), even while its
    // memory is still held until the next safe point.
    bool alive() const { return block_->object != nullptr; }

  protected:
    void MarkDestroyed() { block_->object = nullptr; }

  private:
    template <class T>
    friend class Ref;
    detail::LiveBlock* block_;
};

inline Object::~Object() {
    block_->object = nullptr;
    if (--block_->count == 0) delete block_;
}

}  // namespace engine
