#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"

namespace engine {

// The base of the game's scripted components: timed routines, delayed calls, and the engine's
// destroy and survive-loads requests.
class Behaviour : public Component {
  public:
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    void Invoke(std::function<void()> call, float delaySeconds);
    template <class T>
    void Invoke(void (T::*method)(), float delaySeconds) {
        T* self = static_cast<T*>(this);
        Invoke([self, method] { (self->*method)(); }, delaySeconds);
    }
    void CancelInvoke();

    // Freed at the end of this frame, or at the end of the first frame `delay` seconds from now.
    static void Destroy(GameObject* object, float delaySeconds = 0.0f);
    static void Destroy(Component* component, float delaySeconds = 0.0f);
    static void DontDestroyOnLoad(GameObject* object);
};

}  // namespace engine
