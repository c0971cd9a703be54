#include <benchmark/benchmark.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace {

// An object as busy as the game's gates and cakes (eight components with its transform), the
// one sought always behind the others: a lookup's cost is its walk past the ones it is not.
class BusyObject {
  public:
    BusyObject() {
        object_.AddComponent<engine::Rigidbody>();
        object_.AddComponent<engine::AudioSource>();
        object_.AddComponent<engine::Light>();
        object_.AddComponent<engine::MeshRenderer>();
        object_.AddComponent<engine::Animator>();
        object_.AddComponent<engine::ParticleSystem>();
        object_.AddComponent<engine::BoxCollider>();
    }
    const engine::GameObject& object() const { return object_; }

  private:
    engine::GameObject object_{"Busy"};
};

template <class T>
void BM_GetComponent(benchmark::State& state) {
    const BusyObject busy;
    const engine::GameObject& object = busy.object();
    for (auto _ : state) {
        benchmark::DoNotOptimize(object.GetComponent<T>());
    }
}

// The last one by its own type, the same one by its base, and one the object does not have.
BENCHMARK(BM_GetComponent<engine::BoxCollider>)->Name("GetComponent/last");
BENCHMARK(BM_GetComponent<engine::Collider>)->Name("GetComponent/base_of_last");
BENCHMARK(BM_GetComponent<engine::Camera>)->Name("GetComponent/missing");

}  // namespace
