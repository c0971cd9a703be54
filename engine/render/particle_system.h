#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/random_generator.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

// Crumbs, sparkles and fireworks simulated on the CPU: camera-facing squares, or, with a `mesh`,
// small solid chunks that tumble about an axis of their own at up to `spinSpeed` degrees a
// second. A system emits
// `burstCount` particles when it starts playing and `rateOverTime` per second while it plays,
// for `duration` seconds (or for ever when looping). Each particle flies out of a sphere of
// `shapeRadius` at `startSpeed` (upwards within `coneAngle` degrees of the object's up, or in
// every direction when the angle is 180), falls with `gravityModifier` times the world's gravity,
// fades from `startColor` to `endColor` and shrinks to `endSizeFactor` of its size over its life.
//
// Particles live in world space: moving the system does not drag those already out. Draws come
// from its own generator seeded per system, so the game's random stream does not depend on
// whether anyone watches.
class ParticleSystem : public Behaviour {
  public:
    static void Describe(ComponentBuilder<ParticleSystem>& type);

    // What content may ask of one system: more particles than this at once, or more a second,
    // is a typing slip that would stall the frame, and a life that never ends piles them up.
    static constexpr int MaxCount = 10000;
    static constexpr float MaxLifetime = 60.0f;

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        Vector3 spinAxis;
        float angle;  // radians about spinAxis
        float spin;   // radians a second
    };

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.3f;
    float endSizeFactor = 1.0f;
    Color startColor;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f;
    float rateOverTime = 0.0f;
    int burstCount = 10;
    float shapeRadius = 0.2f;
    float coneAngle = 180.0f;
    int maxParticles = 500;
    MaterialPath material;
    MeshPath mesh;
    float spinSpeed = 0.0f;

    void Play();
    // Stops emitting; particles already out live their lives.
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // The colour of a particle at its age, for drawing.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Quaternion RotationOf(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Emit(int count);
    // Uniform over the sphere.
    Vector3 RandomAxis();

    std::vector<Particle> particles_;
    RandomGenerator random_;
    bool playing_ = false;
    bool started_ = false;
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f;
};

}  // namespace engine
