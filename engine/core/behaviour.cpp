#include "engine/core/behaviour.h"

#include "engine/core/engine.h"

namespace engine {

RoutineId Behaviour::StartCoroutine(Routine routine) {
    return Engine::Current().scheduler.Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
    Engine::Current().scheduler.Stop(id);
}

void Behaviour::StopAllCoroutines() {
    Engine::Current().scheduler.StopAll(*this);
}

void Behaviour::Invoke(std::function<void()> call, float delaySeconds) {
    Engine::Current().scheduler.Invoke(*this, std::move(call), delaySeconds);
}

void Behaviour::CancelInvoke() {
    Engine::Current().scheduler.CancelInvokes(*this);
}

void Behaviour::Destroy(Object* object, float delaySeconds) {
    Engine::Current().Destroy(object, delaySeconds);
}

void Behaviour::DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
