/*
 * Steps particle systems through frames and compares their particles with numbers worked out by
 * hand. A helper stages an object, lets the test set the system up and hands the object to the
 * engine, at which point the burst comes out; Tick then moves time on by sixtieths of a second.
 * The expected counts and fades follow from that frame length, so a different step would need new
 * numbers.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing_support::EngineTest {
  protected:
    // Systems are configured before they wake, as content configures them.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure) {
        GameObject* staged = engine().CreateStaged("Sparks");
        // Placed before it is adopted, because the burst starts from wherever the object stands at
        // that moment.
        staged->transform()->SetPosition({1.0f, 2.0f, 3.0f});
        auto* system = staged->AddComponent<ParticleSystem>();
        configure(*system);
        engine().Adopt(staged);
        return system;
    }
};

TEST_F(ParticleSystemTest, ABurstComesOutWhenItStartsAndLivesItsLifetime) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        s.burstCount = 12;
        s.startLifetime = 0.5f;
        s.duration = 0.2f;
    });
    EXPECT_EQ(system->particles().size(), 12u) << "played on wake";
    for (const ParticleSystem::Particle& p : system->particles()) {
        // Particle positions are in world space, so the place of the emitter is subtracted before
        // comparing with the radius.
        EXPECT_LE(glm::length(p.position - Vector3(1.0f, 2.0f, 3.0f)), system->shapeRadius + 1e-5f);
        EXPECT_NEAR(glm::length(p.velocity), system->startSpeed, 1e-4f);
    }
    // 29 frames are 0.483 s, the last whole frame before the particles' 0.5 s are up, but well
    // past the 0.2 s of emission.
    Tick(29);
    EXPECT_EQ(system->particles().size(), 12u);
    EXPECT_FALSE(system->isPlaying()) << "its 0.2 s are over";
    Tick();
    EXPECT_TRUE(system->particles().empty()) << "30 frames make the 0.5 s lifetime";
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlayingAndStopsWhenTold) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        s.burstCount = 0;
        s.rateOverTime = 30.0f;
        s.startLifetime = 100.0f;
        s.looping = true;
    });
    // At 30 a second each frame owes half a particle, so the fraction has to carry over; rounding
    // it frame by frame would give 0 or 60. The lifetime of 100 s keeps deaths out of the count.
    Tick(60);
    EXPECT_NEAR(static_cast<double>(system->particles().size()), 30.0, 1.0);
    system->Stop();
    Tick(60);
    EXPECT_NEAR(static_cast<double>(system->particles().size()), 30.0, 1.0) << "no more, none lost";
    EXPECT_TRUE(system->IsAlive());
}

TEST_F(ParticleSystemTest, GravityPullsAndTheConeAimsUp) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        s.burstCount = 20;
        s.coneAngle = 0.0f;
        s.startSpeed = 4.0f;
        s.gravityModifier = 1.0f;
        s.startLifetime = 10.0f;
    });
    for (const ParticleSystem::Particle& p : system->particles()) {
        EXPECT_NEAR(p.velocity.x, 0.0f, 1e-5f);
        EXPECT_NEAR(p.velocity.y, 4.0f, 1e-5f);
    }
    Tick(60);
    for (const ParticleSystem::Particle& p : system->particles()) {
        // After one second of gravity the upward 4 has become -5.81.
        EXPECT_NEAR(p.velocity.y, 4.0f - 9.81f, 1e-3f);
    }
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        s.burstCount = 50;
        s.maxParticles = 8;
        s.rateOverTime = 600.0f;
        s.looping = true;
        s.startLifetime = 100.0f;
    });
    // The burst asks for 50 and the rate for 10 more each frame, so the limit of 8 is tested
    // against both.
    Tick(10);
    EXPECT_EQ(system->particles().size(), 8u);
}

TEST_F(ParticleSystemTest, FadesToItsEndColourAndSize) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        s.burstCount = 1;
        s.startLifetime = 1.0f;
        s.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
        s.endColor = {0.0f, 0.0f, 1.0f, 0.0f};
        s.startSize = 2.0f;
        s.endSizeFactor = 0.5f;
    });
    // Half of the one-second life. Red and alpha are halfway from 1 to 0, and the size is halfway
    // from 2 to 2 x 0.5 = 1, so 1.5.
    Tick(30);
    const ParticleSystem::Particle& p = system->particles().at(0);
    EXPECT_NEAR(system->ColorOf(p).r, 0.5f, 1e-3f);
    EXPECT_NEAR(system->ColorOf(p).a, 0.5f, 1e-3f);
    EXPECT_NEAR(system->SizeOf(p), 1.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, ChunksTumbleWithinTheirSpinSpeedAndFlatOnesDoNot) {
    ParticleSystem* chunks = Make([](ParticleSystem& s) {
        s.burstCount = 20;
        s.spinSpeed = 360.0f;
    });
    ParticleSystem* flat = Make([](ParticleSystem& s) { s.burstCount = 20; });
    // Rotations are paired with particles by index later on, which relies on none being removed or
    // reordered during the 6 frames.
    std::vector<Quaternion> before;
    for (const ParticleSystem::Particle& p : chunks->particles()) {
        before.push_back(chunks->RotationOf(p));
    }
    Tick(6);
    const float seconds = 6.0f / 60.0f;
    float fastest = 0.0f;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const ParticleSystem::Particle& p = chunks->particles()[i];
        EXPECT_NEAR(glm::length(p.spinAxis), 1.0f, 1e-4f);
        const float turned =
            glm::degrees(glm::angle(chunks->RotationOf(p) * glm::inverse(before[i])));
        // 360 degrees a second for 0.1 s allows 36 degrees. A quaternion and its negative are the
        // same rotation, so the angle may come out the long way round: 350 is folded back to 10.
        EXPECT_LE(std::min(turned, 360.0f - turned), 360.0f * seconds + 0.1f);
        fastest = std::max(fastest, std::abs(p.spin));
    }
    EXPECT_GT(fastest, glm::radians(180.0f)) << "some of twenty spin at over half the speed";
    for (const ParticleSystem::Particle& p : flat->particles()) {
        EXPECT_FLOAT_EQ(p.angle, 0.0f);
    }
}

}  // namespace
}  // namespace engine
