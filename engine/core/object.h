#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/assert.h"

namespace engine {

using ObjectId = std::uint64_t;

// The base of everything that can be destroyed. Every object takes a slot in one process-wide
// table; a slot is reused after its object is freed, but the 64-bit id never is, so a handle that
// remembers (slot, id) can tell a live object from whatever took its place.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetInstanceID() const { return id_; }
    std::uint32_t Slot() const { return slot_; }

    // Resolves a handle's (slot, id) pair; nullptr once the object is gone.
    static Object* Resolve(std::uint32_t slot, ObjectId id);
    static std::size_t LiveCount();

  private:
    ObjectId id_;
    std::uint32_t slot_;
};

// A weak handle: reads as null once its object has been freed ("destroyed counts as none").
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr) {
            slot_ = object->Slot();
            id_ = object->GetInstanceID();
            cached_ = object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (id_ == 0) {
            return nullptr;
        }
        // The cached pointer is only trusted after the table confirms the id still lives there.
        return Object::Resolve(slot_, id_) != nullptr ? cached_ : nullptr;
    }
    // Reaching through a handle whose object is gone is a programming error: test the handle
    // first where the object may have been destroyed.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }

    // A handle may hold any object, game objects too, which have no registered type, so this
    // one casts; no per-frame path uses it (components have Component::As).
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  private:
    T* Checked() const {
        T* object = Get();
        CAKERUN_ASSERT(object != nullptr, "a null or destroyed handle was dereferenced");
        return object;
    }

    std::uint32_t slot_ = 0;
    ObjectId id_ = 0;
    T* cached_ = nullptr;
};

}  // namespace engine
