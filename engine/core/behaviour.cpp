#include "engine/core/behaviour.h"

#include "engine/core/world.h"

namespace engine {

RoutineId Behaviour::StartCoroutine(Routine routine) {
    return World::Current().scheduler.Start(*this, std::move(routine));
}

// Goes by the id from StartCoroutine alone; this behaviour is not passed.
void Behaviour::StopCoroutine(RoutineId id) {
    World::Current().scheduler.Stop(id);
}

void Behaviour::StopAllCoroutines() {
    World::Current().scheduler.StopAll(*this);
}

void Behaviour::Invoke(std::function<void()> call, float delaySeconds) {
    World::Current().scheduler.Invoke(*this, std::move(call), delaySeconds);
}

void Behaviour::CancelInvoke() {
    World::Current().scheduler.CancelInvokes(*this);
}

void Behaviour::Destroy(GameObject* object, float delaySeconds) {
    World::Current().Destroy(object, delaySeconds);
}

void Behaviour::Destroy(Component* component, float delaySeconds) {
    World::Current().Destroy(component, delaySeconds);
}

void Behaviour::DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
