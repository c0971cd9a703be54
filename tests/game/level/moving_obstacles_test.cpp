/*
 * Plays moving obstacles frame by frame and pins their timing to exact frame numbers. For the
 * slammers, one loop ticks the prop, records when the hit effect plays, when the far end is
 * reached and when the scale changes, then compares the records with the case. The hammer test
 * instead jumps between marked frames and compares the whole rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/rotation.h"
#include "engine/render/particle_system.h"
#include "game/level/hammer.h"
#include "game/level/masher.h"
#include "game/level/saturn.h"
#include "support/game_fixture.h"
#include "support/math_assertions.h"

namespace {

using engine::GameObject;
using engine::Rotation;
using engine::Time;
using engine::Vector3;

constexpr Vector3 Squashed{1.3f, 0.7f, 1.3f};

// A slamming prop and the frames (at 1/60 s) its motion must keep.
struct SlamCase {
    const char* name;
    std::function<void(GameObject&, engine::ParticleSystem*)> add;
    // Long enough for several cycles, so that drift between one hit and the next would show in
    // hitFrames.
    int framesToPlay;
    std::vector<long long> hitFrames;
    long long outFrame;  // first frame at the far end, R x axis
    long long midOutFrame;
    float midOutY;              // the ease halfway out
    long long unsquashedFrame;  // first frame at scale 1; 0 if it never changes scale
    long long resquashedFrame;  // first frame squashed again after the slam; 0 if never
};

template <class T>
void AddSlammer(GameObject& o, engine::ParticleSystem* vfx, float speed) {
    auto* slam = o.AddComponent<T>();
    // With a range of 1 along y and a start at the origin, local y reads directly as the fraction
    // of the way out.
    slam->MaxRange = 1.0f;
    slam->speed = speed;
    slam->axis = {0.0f, 1.0f, 0.0f};
    slam->hitVFX = vfx;
}

class SlamTest : public testing_support::GameTest,
                 public ::testing::WithParamInterface<SlamCase> {};

TEST_P(SlamTest, KeepsItsCycleAndHitsOnTheSameFrameEveryCycle) {
    const SlamCase c = GetParam();
    GameObject* dust = MakeObject("Dust").Get();
    auto* vfx = dust->AddComponent<engine::ParticleSystem>();
    // Without this the first pass of the loop would record a hit that never happened.
    vfx->Stop();  // it played on waking
    GameObject* prop = MakeObject("Prop").Get();
    prop->transform()->SetLocalScale(Squashed);
    c.add(*prop, vfx);

    std::vector<long long> hits;
    long long outFrame = 0;
    long long unsquashedFrame = 0;
    for (int frame = 1; frame <= c.framesToPlay; ++frame) {
        Tick();
        const Vector3 p = prop->transform()->localPosition();
        // The effect is polled after each tick, and stopping it rearms the check: one slam gives
        // one entry, and the next slam can be seen as a new start.
        if (vfx->isPlaying()) {
            hits.push_back(Time::frameCount());
            vfx->Stop();
        }
        // Only the first arrival counts; the zero test keeps later cycles from overwriting it.
        if (outFrame == 0 && std::abs(p.y - 1.0f) < 1e-5f) {
            outFrame = Time::frameCount();
        }
        if (unsquashedFrame == 0 && prop->transform()->localScale() == Vector3(1.0f)) {
            unsquashedFrame = Time::frameCount();
        }
        // Together with the next check this pins the frame from both sides: for 90, the scale must
        // still differ at 89 and match exactly at 90.
        if (c.resquashedFrame != 0 && Time::frameCount() == c.resquashedFrame - 1) {
            EXPECT_NE(prop->transform()->localScale(), Squashed);
        }
        if (c.resquashedFrame != 0 && Time::frameCount() == c.resquashedFrame) {
            EXPECT_EQ(prop->transform()->localScale(), Squashed);
        }
        if (Time::frameCount() == c.midOutFrame) {
            EXPECT_NEAR(p.y, c.midOutY, 1e-3f);
        }
    }
    EXPECT_EQ(hits, c.hitFrames);
    EXPECT_EQ(outFrame, c.outFrame);
    EXPECT_EQ(unsquashedFrame, c.unsquashedFrame);
    // For a prop that never changes scale, a zero record alone would not show that the starting
    // squash is still intact.
    if (c.unsquashedFrame == 0) {
        EXPECT_EQ(prop->transform()->localScale(), Squashed);
    }
}

// At 60 frames a second the Masher waits 6 frames, travels 60 to reach the end at 66, slams for 12
// to hit at 78 and squashes for 12 to finish at 90; adding 90 gives the hits at 168 and 258. Its
// scale is back to 1 at 6 + 24 = 30. Saturn goes out in 300 frames and back in 60, so it hits at
// 360 and 720.
INSTANTIATE_TEST_SUITE_P(
    Slammers, SlamTest,
    ::testing::Values(
        // 0.1 s wait, 1 s out (squash undone in 0.4 s of it), 0.2 s slam, 0.2 s squash.
        SlamCase{
            "MasherAtSpeed10",
            [](GameObject& o, engine::ParticleSystem* v) { AddSlammer<game::Masher>(o, v, 10.0f); },
            300,
            {78, 168, 258},
            66,
            36,
            0.70710678f,
            30,
            90},
        // 5 s out, 1 s back, no squash.
        SlamCase{
            "SaturnAtSpeed2",
            [](GameObject& o, engine::ParticleSystem* v) { AddSlammer<game::Saturn>(o, v, 2.0f); },
            750,
            {360, 720},
            300,
            150,
            0.5f,
            0,
            0}),
    [](const ::testing::TestParamInfo<SlamCase>& info) { return std::string(info.param.name); });

class HammerTest : public testing_support::GameTest {};

TEST_F(HammerTest, SwingsToEachSideWithABounceAndBackEveryTwoSeconds) {
    GameObject* prop = MakeObject("Hammer").Get();
    prop->AddComponent<game::Hammer>();
    auto angleTo = [&](float z) {
        // The angle between two rotations has no sign, so the side is told apart by building the
        // expected rotation from a signed z.
        return Rotation::Angle(prop->transform()->localRotation(), Rotation::Euler({0, 0, z}));
    };
    // Frame: expected z angle. Halfway through a bounce step the ease is at 0.765625.
    const std::vector<std::pair<int, float>> marks = {
        {15, 68.90625f}, {30, 90},   {45, 45}, {60, 0},          {75, -68.90625f},
        {90, -90},       {105, -45}, {120, 0}, {135, 68.90625f}, {150, 90}};
    // Marks are absolute frames, so each tick advances by the difference. The bounce mark is 90 x
    // 0.765625 = 68.90625, and 135 and 150 repeat 15 and 30 one cycle of 120 frames later.
    int frame = 0;
    for (const auto& [at, z] : marks) {
        Tick(at - frame);
        frame = at;
        EXPECT_LT(angleTo(z), 0.05f) << "at frame " << at;
    }
}

}  // namespace
