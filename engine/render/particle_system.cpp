#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/vectors.h"
#include "engine/reflect/component_builder.h"
#include "engine/render/asset_path_codecs.h"

namespace engine {
namespace {

constexpr float Gravity = 9.81f;

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Status CheckParticleCount(const int& count, LoadContext&) {
    if (count < 0 || count > ParticleSystem::MaxCount) {
        return Fail("an integer from 0 to " + std::to_string(ParticleSystem::MaxCount));
    }
    return {};
}

Status CheckParticleRate(const float& rate, LoadContext&) {
    if (rate < 0.0f || rate > static_cast<float>(ParticleSystem::MaxCount)) {
        return Fail("a number of particles a second from 0 to " +
                    std::to_string(ParticleSystem::MaxCount));
    }
    return {};
}

Status CheckParticleLifetime(const float& seconds, LoadContext&) {
    if (!(seconds > 0.0f) || seconds > ParticleSystem::MaxLifetime) {
        return Fail("a number of seconds above 0 and at most " +
                    std::to_string(static_cast<int>(ParticleSystem::MaxLifetime)));
    }
    return {};
}

}  // namespace

void ParticleSystem::Awake() {
    // Seeded from the object's id, so each system has its own stream and runs replay exactly.
    random_.Seed(GetInstanceID() * 2654435761ull + 1);
}

void ParticleSystem::OnEnable() {
    // started_ limits this to the first enable, so re-enabling does not fire another burst.
    if (playOnAwake && !started_) {
        started_ = true;
        Play();
    }
}

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    // Living particles still move and age out in Update; Clear removes them at once.
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // With endSizeFactor 0.5, a particle halfway through its life has 0.75 of its starting size.
    return p.size * (1.0f + (endSizeFactor - 1.0f) * t);
}

Quaternion ParticleSystem::RotationOf(const Particle& p) const {
    return glm::angleAxis(p.angle, p.spinAxis);
}

Vector3 ParticleSystem::RandomAxis() {
    // Height and angle drawn evenly give directions spread evenly over the sphere, without
    // crowding at the poles.
    const float z = random_.Range(-1.0f, 1.0f);
    const float around = random_.Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(around), r * std::sin(around), z};
}

void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    const Vector3 origin = t->position();
    const Quaternion rotation = t->rotation();
    const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction within `spread` of up, uniform over the cap of the sphere.
        const float cosine = 1.0f - random_.Value() * (1.0f - std::cos(spread));
        const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
        const float turn = random_.Range(0.0f, glm::two_pi<float>());
        const Vector3 direction =
            rotation * Vector3(sine * std::cos(turn), cosine, sine * std::sin(turn));
        Particle p;
        // The same direction sets offset and velocity, so particles fly straight out from the
        // origin.
        p.position = origin + direction * (shapeRadius * random_.Value());
        p.velocity = direction * startSpeed;
        p.age = 0.0f;
        // The floor keeps the division by lifetime in ColorOf and SizeOf away from zero.
        p.lifetime = std::max(startLifetime, 1e-3f);
        p.size = startSize;
        p.spinAxis = Vector3(0.0f, 1.0f, 0.0f);
        p.angle = 0.0f;
        p.spin = 0.0f;
        // Draws for the spin only where there is one, so flat particles keep their stream.
        if (spinSpeed > 0.0f) {
            p.spinAxis = RandomAxis();
            p.angle = random_.Range(0.0f, glm::two_pi<float>());
            p.spin = glm::radians(spinSpeed) * random_.Range(-1.0f, 1.0f);
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= Gravity * gravityModifier * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    // Removed before emitting, so expired particles free their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) {
        return;
    }
    playTime_ += dt;
    // Carries fractions between frames: at rate 30 and a step of 1/60, each frame adds 0.5 and
    // every second one emits a particle.
    emitDebt_ += rateOverTime * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (!looping && playTime_ >= duration) {
        playing_ = false;
    } else if (looping && playTime_ >= duration) {
        // Subtracting keeps the overshoot, so loops do not drift: 2.01 with duration 2 carries on
        // from 0.01.
        playTime_ -= duration;
        Emit(burstCount);
    }
}

void ParticleSystem::Describe(ComponentBuilder<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime, CheckParticleLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime, CheckParticleRate)
        .Field("burstCount", &ParticleSystem::burstCount, CheckParticleCount)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("maxParticles", &ParticleSystem::maxParticles, CheckParticleCount)
        .Field("material", &ParticleSystem::material)
        .Field("mesh", &ParticleSystem::mesh)
        .Field("spinSpeed", &ParticleSystem::spinSpeed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}

}  // namespace engine
