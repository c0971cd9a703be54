/*
 * Runs a random but repeatable scene of trigger and solid volumes through the engine and compares
 * each step with a brute-force check of all pairs. A step stirs the scene, ticks the engine, and
 * then takes the shapes of the live volumes to work out who touches whom. Pairs that are new, or
 * whose volumes left the world in between, must each have been heard once by both objects. The
 * fixture therefore carries the pairs of the last step and a set of volumes that left. Weak
 * references are used for what may be destroyed.
 */
#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "physics_test_support.h"
#include "support/engine_fixture.h"

namespace engine::physics_test {
namespace {

using Pair = std::pair<ObjectId, ObjectId>;
// (hearing object, other volume, flat)
using Entry = std::tuple<ObjectId, ObjectId, bool>;

// The overlap rules checked the slow way: every pair of volumes, each volume placed through its
// transform's 4x4 matrix.
struct Reference {
    // A volume placed in the world. Spheres are described by center and radius, the others by the
    // bounds lo and hi, and the flag sphere tells which of them hold values.
    struct Shape {
        Component* collider;
        ObjectId owner;
        bool trigger;
        bool flat;
        bool sphere;
        Vector3 lo;
        Vector3 hi;
        Vector3 center;
        float radius;
    };

    static Shape Of(Component* c) {
        Shape s{c, c->gameObject()->GetInstanceID(), false, false, false, {}, {}, {}, 0.0f};
        const glm::mat4 m = c->transform()->localToWorldMatrix();
        const auto boxOf = [&](const Vector3& center, const Vector3& size) {
            // The bounds start inside out, so the first corner sets both.
            s.lo = Vector3(1e30f);
            s.hi = Vector3(-1e30f);
            // The three low bits of the number choose the side on x, y and z: corner 5 is binary
            // 101, which is +x, -y, +z. These bounds match the box itself as long as nothing is
            // turned.
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 half = size * 0.5f;
                const Vector3 local = center + Vector3((corner & 1) ? half.x : -half.x,
                                                       (corner & 2) ? half.y : -half.y,
                                                       (corner & 4) ? half.z : -half.z);
                const Vector3 world = Vector3(m * Vector4(local, 1.0f));
                s.lo = glm::min(s.lo, world);
                s.hi = glm::max(s.hi, world);
            }
        };
        if (auto* ball = dynamic_cast<SphereCollider*>(c)) {
            const Vector3 scale = glm::abs(c->transform()->lossyScale());
            s.trigger = ball->isTrigger();
            s.sphere = true;
            s.center = c->transform()->TransformPoint(ball->center());
            // A sphere stays a sphere under uneven scale and takes the largest axis: radius 1
            // under {2, 1, 0.5} becomes 2. The absolute value keeps a mirrored scale from giving a
            // negative radius.
            s.radius = ball->radius() * std::max({scale.x, scale.y, scale.z});
        } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            s.trigger = box->isTrigger();
            boxOf(box->center(), box->size());
        } else {
            // AddCollider makes three kinds of volume, and two are ruled out by now, so the cast
            // needs no check.
            auto* flat = static_cast<BoxCollider2D*>(c);
            s.trigger = flat->isTrigger();
            s.flat = true;
            boxOf(Vector3(flat->offset(), 0.0f), Vector3(flat->size(), 0.0f));
            // Flat volumes ignore depth: with z set to 0 on both sides they meet whenever x and y
            // overlap.
            s.lo.z = 0.0f;
            s.hi.z = 0.0f;
        }
        return s;
    }

    // Squared distance from the ball's center to the nearest point of the box, which is 0 when the
    // center lies inside.
    static float BoxDistance2(const Shape& ball, const Shape& box) {
        const Vector3 d = ball.center - glm::clamp(ball.center, box.lo, box.hi);
        return glm::dot(d, d);
    }

    static bool Meet(const Shape& a, const Shape& b) {
        // A pair counts if both volumes are flat or neither is, at least one is a trigger, and
        // they sit on different objects.
        if (a.flat != b.flat || !(a.trigger || b.trigger) || a.owner == b.owner) {
            return false;
        }
        if (a.sphere && b.sphere) {
            const Vector3 d = a.center - b.center;
            // Squares are compared to avoid a root, which would round. Equality counts as
            // touching, here and in the other tests below.
            return glm::dot(d, d) <= (a.radius + b.radius) * (a.radius + b.radius);
        }
        if (a.sphere) {
            return BoxDistance2(a, b) <= a.radius * a.radius;
        }
        if (b.sphere) {
            return BoxDistance2(b, a) <= b.radius * b.radius;
        }
        return glm::all(glm::lessThanEqual(a.lo, b.hi)) && glm::all(glm::lessThanEqual(b.lo, a.hi));
    }
};

class BroadphaseTest : public testing_support::EngineTest,
                       public ::testing::WithParamInterface<std::uint32_t> {
  protected:
    // Every placement, size and scale is a multiple of 1/8 (scales of 2 and 1/2 keep it one of
    // 1/16) and nothing turns, so both ways of placing volumes compute exactly and pairs that
    // only just touch, which a grid makes common, must come out the same.
    float Grid(float lo, float hi) {
        // Both ends can be drawn: Grid(-0.5, 0.5) picks a whole number from -4 to 4. The limits
        // must be multiples of 1/8 themselves, because the cast cuts off a remainder.
        std::uniform_int_distribution<int> steps(static_cast<int>(lo * 8),
                                                 static_cast<int>(hi * 8));
        return static_cast<float>(steps(random_)) / 8.0f;
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <class T>
    T& Pick(std::vector<T>& list) {
        // The list must not be empty, as size() - 1 would wrap round.
        return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random_)];
    }
    // Far longer along z than along x or y, so z is the axis that best separates the volumes at
    // first.
    Vector3 Spot() { return {Grid(-6, 6), Grid(-2, 2), Grid(-60, 60)}; }

    void AddCollider(GameObject* object, bool flat) {
        Component* c;
        if (flat) {
            auto* box = object->AddComponent<BoxCollider2D>();
            box->SetSize({Grid(0.25f, 3), Grid(0.25f, 3)});
            box->SetOffset({Grid(-0.5f, 0.5f), Grid(-0.5f, 0.5f)});
            box->SetIsTrigger(Chance(0.5));
            c = box;
        } else if (Chance(0.4)) {
            auto* ball = object->AddComponent<SphereCollider>();
            ball->SetRadius(Grid(0.25f, 1.5f));
            ball->SetCenter({Grid(-0.5f, 0.5f), Grid(-0.5f, 0.5f), Grid(-0.5f, 0.5f)});
            ball->SetIsTrigger(Chance(0.5));
            c = ball;
        } else {
            auto* box = object->AddComponent<BoxCollider>();
            // A few boxes are 30 long, so they span many others along z and stay candidates for a
            // long stretch of a sweep.
            box->SetSize({Grid(0.25f, 3), Grid(0.25f, 3), Chance(0.03) ? 30.0f : Grid(0.25f, 3)});
            box->SetCenter({Grid(-0.5f, 0.5f), Grid(-0.5f, 0.5f), Grid(-0.5f, 0.5f)});
            box->SetIsTrigger(Chance(0.5));
            c = box;
        }
        colliders_.emplace_back(c);
    }

    void AddVolumeObject() {
        GameObject* object = engine().CreateGameObject("Volume");
        // The probe notes the entries its object hears, for HeardEntries to collect.
        probes_.emplace_back(object->AddComponent<EntryProbe>());
        if (Chance(0.3)) {
            // The local placement is kept, so the carrier's position and scale act on the spot set
            // next. Such an object is not put in movers_: it moves when its carrier does, which
            // tests volumes whose own transform was never touched.
            object->transform()->SetParent(Pick(carriers_)->transform(), false);
            object->transform()->SetLocalPosition(Spot() * 0.25f);
        } else {
            object->transform()->SetPosition(Spot());
            movers_.emplace_back(object);
        }
        const bool flat = Chance(0.1);
        AddCollider(object, flat);
        // Sometimes the object gets a second volume of the same kind. The two never form a pair,
        // since they share an owner, but each can meet others.
        if (Chance(0.1)) {
            AddCollider(object, flat);
        }
        objects_.emplace_back(object);
        volumes_.emplace_back(object);
    }

    void BuildScene() {
        // Seeded before the first draw, so a failing seed gives the same scene again.
        random_.seed(GetParam());
        const std::vector<Vector3> scales = {
            {1, 1, 1}, {2, 2, 2}, {0.5f, 0.5f, 0.5f}, {2, 1, 0.5f}};
        // Carriers come first, because each volume may pick one as its parent. The four scales go
        // round, six carriers for each.
        for (int i = 0; i < 24; ++i) {
            GameObject* carrier = engine().CreateGameObject("Carrier");
            carrier->transform()->SetPosition(Spot());
            carrier->transform()->SetLocalScale(scales[i % scales.size()]);
            carriers_.push_back(carrier);
            movers_.emplace_back(carrier);
            objects_.emplace_back(carrier);
        }
        for (int i = 0; i < 300; ++i) {
            AddVolumeObject();
        }
    }

    // Notes the active volumes on the object and below it. It must run before the object is
    // switched off, as afterwards isActiveAndEnabled is false and nothing would be noted.
    void LeaveWorld(GameObject* object) {
        for (Component* c : object->GetComponentsInChildren<Component>()) {
            if ((dynamic_cast<Collider*>(c) || dynamic_cast<Collider2D*>(c)) &&
                c->isActiveAndEnabled()) {
                left_.insert(c->GetInstanceID());
            }
        }
    }

    // One field of the volume set anew through its setter; trigger flags flip.
    void Edit(Component* c) {
        // Field 0 is the size or radius, 1 the center or offset, 2 the trigger flag. Edits are not
        // noted in left_: a pair that still touches after an edit is the same contact and must not
        // be heard again.
        const int field = std::uniform_int_distribution<int>(0, 2)(random_);
        const Vector3 center(Grid(-0.5f, 0.5f), Grid(-0.5f, 0.5f), Grid(-0.5f, 0.5f));
        if (auto* ball = dynamic_cast<SphereCollider*>(c)) {
            if (field == 0) {
                ball->SetRadius(Grid(0.25f, 1.5f));
            } else if (field == 1) {
                ball->SetCenter(center);
            } else {
                ball->SetIsTrigger(!ball->isTrigger());
            }
        } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            if (field == 0) {
                box->SetSize({Grid(0.25f, 3), Grid(0.25f, 3), Grid(0.25f, 3)});
            } else if (field == 1) {
                box->SetCenter(center);
            } else {
                box->SetIsTrigger(!box->isTrigger());
            }
        } else {
            auto* flat = static_cast<BoxCollider2D*>(c);
            if (field == 0) {
                flat->SetSize({Grid(0.25f, 3), Grid(0.25f, 3)});
            } else if (field == 1) {
                flat->SetOffset({center.x, center.y});
            } else {
                flat->SetIsTrigger(!flat->isTrigger());
            }
        }
    }

    // What a frame's game code might do: move some objects, edit volumes, switch volumes and
    // objects off and on (sometimes off and at once on again, before the next step), destroy
    // some volumes or their objects and make new ones.
    void Stir(int step) {
        for (Ref<GameObject>& ref : movers_) {
            // Destroyed objects stay in the lists as empty references and are skipped.
            if (GameObject* go = ref.Get(); go != nullptr && Chance(0.15)) {
                Transform* t = go->transform();
                t->SetPosition(t->position() + Vector3(Grid(-1, 1), Grid(-1, 1), Grid(-1, 1)));
            }
        }
        if (step == 150) {
            // Spread the scene along x instead of z, so that the sweep has to change its axis.
            for (Ref<GameObject>& ref : movers_) {
                if (GameObject* go = ref.Get()) {
                    const Vector3 p = go->transform()->position();
                    // Carriers are turned over as well, so the objects below them go along.
                    go->transform()->SetPosition({p.z, p.y, p.x});
                }
            }
        }
        for (int i = 0; i < 6; ++i) {
            Component* c = Pick(colliders_).Get();
            if (c == nullptr) {
                continue;
            }
            // Enabled is not the same as in the world: the volume may sit on an inactive object.
            // Only one that is active right now can leave, so just that case is noted.
            if (c->enabled()) {
                if (c->isActiveAndEnabled()) {
                    left_.insert(c->GetInstanceID());
                }
                c->SetEnabled(false);
                // Half of them are back before the next tick. Their pairs look unchanged from step
                // to step, yet must be heard anew, which is what left_ is for.
                c->SetEnabled(Chance(0.5));
            } else {
                c->SetEnabled(true);
            }
        }
        for (int i = 0; i < 3; ++i) {
            // May pick a carrier, which takes the volumes below it out of the world as well.
            GameObject* go = Pick(objects_).Get();
            if (go == nullptr) {
                continue;
            }
            if (go->activeSelf()) {
                LeaveWorld(go);
                go->SetActive(false);
                go->SetActive(Chance(0.5));
            } else {
                go->SetActive(true);
            }
        }
        if (Chance(0.3)) {
            if (GameObject* go = Pick(volumes_).Get()) {
                LeaveWorld(go);
                engine().Destroy(go);
                // A new object for each destroyed one keeps the scene from thinning out.
                AddVolumeObject();
            }
        }
        // Edits land on volumes in and out of the world, and on some already being destroyed.
        for (int i = 0; i < 8; ++i) {
            if (Component* c = Pick(colliders_).Get()) {
                Edit(c);
            }
        }
        if (Chance(0.3)) {
            if (Component* c = Pick(colliders_).Get()) {
                if (c->isActiveAndEnabled()) {
                    left_.insert(c->GetInstanceID());
                }
                // Removes the volume alone. Its object and probe live on and may still hear
                // through another volume.
                engine().Destroy(c);
            }
        }
    }

    // Meant to be called after a tick, when destroyed volumes are gone and those left are where
    // the step saw them.
    std::vector<Reference::Shape> LiveShapes() {
        std::vector<Reference::Shape> shapes;
        for (Ref<Component>& ref : colliders_) {
            if (Component* c = ref.Get(); c != nullptr && c->isActiveAndEnabled()) {
                shapes.push_back(Reference::Of(c));
            }
        }
        return shapes;
    }

    std::set<Pair> ReferencePairs(const std::vector<Reference::Shape>& shapes) {
        std::set<Pair> pairs;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                if (Reference::Meet(shapes[i], shapes[j])) {
                    // The smaller id goes first, so a pair has one form whichever volume is found
                    // first. std::minmax returns references, which are copied into the Pair before
                    // the expression ends.
                    pairs.insert(std::minmax(shapes[i].collider->GetInstanceID(),
                                             shapes[j].collider->GetInstanceID()));
                }
            }
        }
        return pairs;
    }

    // Takes the entries out of the probes, so the next call sees just those of its own step.
    // Sorting makes the order of delivery irrelevant, while a vector, unlike a set, keeps
    // duplicates, so an entry told twice shows up as a difference.
    std::vector<Entry> HeardEntries() {
        std::vector<Entry> heard;
        for (Ref<EntryProbe>& ref : probes_) {
            if (EntryProbe* probe = ref.Get()) {
                const ObjectId self = probe->gameObject()->GetInstanceID();
                for (ObjectId other : probe->enteredIds) {
                    heard.emplace_back(self, other, false);
                }
                for (ObjectId other : probe->entered2DIds) {
                    heard.emplace_back(self, other, true);
                }
                probe->enteredIds.clear();
                probe->entered2DIds.clear();
                probe->entered.clear();
            }
        }
        std::sort(heard.begin(), heard.end());
        return heard;
    }

    std::mt19937 random_;
    // Plain pointers are enough: Stir destroys objects from volumes_, and carriers are not in that
    // list.
    std::vector<GameObject*> carriers_;
    // Carriers and the volume objects without a parent, which are moved directly.
    std::vector<Ref<GameObject>> movers_;
    // Carriers and volume objects together, for switching on and off.
    std::vector<Ref<GameObject>> objects_;
    std::vector<Ref<GameObject>> volumes_;
    std::vector<Ref<Component>> colliders_;
    std::vector<Ref<EntryProbe>> probes_;
    // Volumes that were taken out of the world since the last tick, even if they are back by now.
    std::set<ObjectId> left_;
};

TEST_P(BroadphaseTest, FindsTheSamePairsAndEntriesAsComparingEveryPair) {
    BuildScene();
    std::set<Pair> before;
    std::size_t pairsSeen = 0;
    std::size_t entriesSeen = 0;
    // Step 0 checks the scene as built. The loop ends at the first step that fails, since later
    // ones would repeat the same difference.
    for (int step = 0; step < 300 && !HasFailure(); ++step) {
        if (step > 0) {
            Stir(step);
        }
        // Destruction takes effect and the physics step runs in here, so the reference shapes are
        // taken after it.
        Tick();

        const std::vector<Reference::Shape> shapes = LiveShapes();
        const std::set<Pair> now = ReferencePairs(shapes);
        std::vector<Entry> expected;
        for (const Pair& p : now) {
            // A pair is entered if it did not touch at the last step, or if one of its volumes
            // left and came back in between.
            if (before.count(p) == 0 || left_.count(p.first) != 0 || left_.count(p.second) != 0) {
                Component* a = nullptr;
                Component* b = nullptr;
                bool flat = false;
                for (const Reference::Shape& s : shapes) {
                    if (s.collider->GetInstanceID() == p.first) {
                        a = s.collider;
                        flat = s.flat;
                    } else if (s.collider->GetInstanceID() == p.second) {
                        b = s.collider;
                    }
                }
                // Each new pair is heard twice: the first owner hears the second volume, and the
                // second owner hears the first. One flag serves both, because flat volumes meet
                // just their own kind.
                expected.emplace_back(a->gameObject()->GetInstanceID(), p.second, flat);
                expected.emplace_back(b->gameObject()->GetInstanceID(), p.first, flat);
            }
        }
        std::sort(expected.begin(), expected.end());

        EXPECT_EQ(engine().physics.ColliderCount(), shapes.size()) << "step " << step;
        // The equal count matters together with the loop below: if every expected pair touches and
        // the numbers agree, the engine has no pair too many.
        EXPECT_EQ(engine().physics.TouchingCount(), now.size()) << "step " << step;
        for (const Pair& p : now) {
            const Component* a = nullptr;
            const Component* b = nullptr;
            for (const Reference::Shape& s : shapes) {
                a = s.collider->GetInstanceID() == p.first ? s.collider : a;
                b = s.collider->GetInstanceID() == p.second ? s.collider : b;
            }
            EXPECT_TRUE(engine().physics.IsTouching(*a, *b)) << "step " << step;
        }
        EXPECT_EQ(HeardEntries(), expected) << "step " << step;

        pairsSeen += now.size();
        entriesSeen += expected.size();
        // Both are renewed after the comparison: this step's pairs become the old ones, and
        // departures are counted afresh.
        before = now;
        left_.clear();
    }
    // The scene must be busy enough for the comparison to mean something.
    EXPECT_GT(pairsSeen, 300u * 20u);
    // On average more than 20 touching pairs and 2 heard entries for each of the 300 steps.
    EXPECT_GT(entriesSeen, 300u * 2u);
}

// Each seed is a scene of its own, and its name tells which one to run again.
INSTANTIATE_TEST_SUITE_P(Scenes, BroadphaseTest, ::testing::Values(1u, 7u, 2024u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace engine::physics_test
