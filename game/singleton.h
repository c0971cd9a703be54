#pragma once

#include "engine/core/object.h"

namespace game {

// The published instance of one of the game's managers, under the name its class gives it
// (`GameManager::instance`, `AudioManager::Instance`, `IngredientManager::instace`: content
// and game code read them by those names). Each manager claims its place when it wakes and
// releases it when it is destroyed, so the rules of every one of them live here:
// - the first live one wins; a later one (a persistent manager's copy that the start-up scene
//   brings again) is not published, and Claim says so, so that a persistent kind can destroy
//   its copy;
// - an instance destroyed with an earlier scene counts as none: its destroy call gives the place
//   up (a copy's leaves the published one alone), and the handle is weak, so even one freed
//   without that call reads as null and the next scene's manager claims the place.
template <class T>
class Singleton {
  public:
    // Publishes `self` unless another live one is published; whether `self` is the one.
    bool Claim(T& self) {
        if (const T* published = ref_.Get(); published != nullptr) {
            return published == &self;
        }
        ref_ = &self;
        return true;
    }
    // Gives the place up if `self` still holds it.
    void Release(const T& self) {
        if (ref_.Get() == &self) {
            ref_ = nullptr;
        }
    }

    T* Get() const { return ref_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Reaching through an empty place is a programming error, as for any handle.
    T* operator->() const { return ref_.operator->(); }
    T& operator*() const { return *ref_; }

  private:
    engine::Ref<T> ref_;
};

}  // namespace game
