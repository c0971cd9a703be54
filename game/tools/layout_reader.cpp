#include "game/tools/layout_reader.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/tag_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/level/hammer.h"
#include "game/level/hole.h"
#include "game/level/obstacle.h"
#include "game/level/sell_gate.h"
#include "game/level/slammer.h"
#include "game/level/spike_smooth.h"
#include "game/runner/swerve_move.h"
#include "game/stack/base_collectable.h"
#include "game/stack/collectable_movement.h"
#include "game/stack/collector.h"
#include "game/stack/main_container.h"
#include "game/state/constant_params.h"
#include "game/state/game_manager.h"
#include "game/tools/gate_gain.h"

namespace game {

namespace {

// Paths are kept per frame of the game's 60 Hz.
constexpr float PathStep = 1.0f / 60.0f;
// Cakes that may still join the stack during a look-ahead, beyond those on it.
constexpr int JoiningCakes = 24;

// The cycle of whatever swings or slides the volume, or 0 when nothing known moves it.
float CycleOf(const engine::Collider& volume) {
    for (const engine::Transform* t = volume.transform(); t != nullptr; t = t->parent()) {
        if (const auto* hammer = t->gameObject()->GetComponent<Hammer>()) {
            return hammer->CycleSeconds();
        }
        if (const auto* slammer = t->gameObject()->GetComponent<Slammer>()) {
            return slammer->CycleSeconds();
        }
    }
    return 0.0f;
}

Reach ReachOf(const engine::Collider& volume) {
    const engine::Bounds b = volume.WorldBounds();
    return {b.min.x, b.max.x, b.min.y};
}

bool Usable(const engine::Collider* volume) {
    return volume != nullptr && volume->enabled() && volume->gameObject()->activeInHierarchy();
}

std::vector<const BaseCollectable*> StackedCakes() {
    std::vector<const BaseCollectable*> cakes;
    if (const MainContainer* container = MainContainer::instance.Get()) {
        const engine::Transform* stack = container->transform();
        for (int i = 1; i < stack->childCount(); ++i) {
            if (const auto* cake =
                    stack->GetChild(i)->gameObject()->GetComponent<BaseCollectable>()) {
                cakes.push_back(cake);
            }
        }
    }
    return cakes;
}

// Every feature the autopilot reads is a volume, so objects without one are passed over at the
// cost of a single look. Switched-off objects are searched too: they may be switched on later,
// and a read passes over them while they are off.
void Walk(const engine::GameObject& object, std::vector<const engine::Component*>& found) {
    if (object.GetComponent<engine::Collider>() != nullptr) {
        for (const auto& component : object.Components()) {
            found.push_back(component.get());
        }
    }
    const engine::Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Walk(*t->GetChild(i)->gameObject(), found);
    }
}

int FreeCakeLayer() {
    return engine::LayerMask::NameToLayer(ConstantParams::CollectableLayer);
}

}  // namespace

void LayoutReader::Reset() {
    searched_ = false;
    watched_.clear();
    loose_.clear();
    moving_.clear();
    layout_ = {};
}

int LayoutReader::MoverFor(const engine::Collider& volume) {
    for (const Mover& mover : moving_) {
        if (mover.volume.Get() == &volume) {
            return mover.path;
        }
    }
    const float cycle = CycleOf(volume);
    if (cycle <= 0.0f) {
        return -1;
    }
    const int path = static_cast<int>(layout_.movers.size());
    layout_.movers.emplace_back(cycle, PathStep);
    moving_.push_back(
        {engine::Ref<engine::Collider>(const_cast<engine::Collider*>(&volume)), path});
    return path;
}

void LayoutReader::Take(const engine::Component& component) {
    auto* volume = component.GetComponent<engine::Collider>();
    if (volume == nullptr) {
        return;
    }
    FeatureKind kind;
    if (component.IsA<Obstacle>()) {
        kind = FeatureKind::Obstacle;
    } else if (component.IsA<Hole>()) {
        kind = FeatureKind::Hole;
    } else if (component.IsA<SpikeSmooth>()) {
        kind = FeatureKind::Spike;
    } else if (component.IsA<SellGate>()) {
        kind = FeatureKind::SellGate;
    } else if (component.IsA<BaseCollectable>()) {
        kind = FeatureKind::FreeCake;
    } else if (GateGain(component, nullptr) >= 0.0f) {
        kind = FeatureKind::Gate;
    } else {
        return;
    }
    watched_.push_back({kind, volume, const_cast<engine::Component*>(&component), MoverFor(*volume),
                        component.transform()->parent()});
}

void LayoutReader::Find(const engine::World& world) {
    watched_.clear();
    std::vector<const engine::Component*> found;
    for (const engine::GameObject* root : world.RootObjects()) {
        Walk(*root, found);
    }
    for (const engine::Component* component : found) {
        Take(*component);
    }
}

void LayoutReader::Present(const engine::World& world, std::vector<const Watched*>& found) {
    const int freeLayer = FreeCakeLayer();
    found.clear();
    for (const Watched& w : watched_) {
        const engine::Component* source = w.source.Get();
        if (source == nullptr || w.volume.Get() == nullptr ||
            !source->gameObject()->activeInHierarchy()) {
            continue;
        }
        if (w.kind == FeatureKind::FreeCake) {
            const engine::Transform* place = w.place.Get();
            if (source->gameObject()->layer != freeLayer || place == nullptr ||
                source->transform()->parent() != place) {
                continue;
            }
        }
        found.push_back(&w);
    }
    // Cakes scattered from the stack lie among the roots, after every root the level opened with.
    loose_.clear();
    for (engine::GameObject* root : world.RootObjects()) {
        if (root->layer != freeLayer || !root->activeInHierarchy()) {
            continue;
        }
        auto* cake = root->GetComponent<BaseCollectable>();
        auto* volume = root->GetComponent<engine::Collider>();
        if (cake != nullptr && volume != nullptr) {
            loose_.push_back({FeatureKind::FreeCake, volume, cake, -1, {}});
        }
    }
    for (const Watched& w : loose_) {
        found.push_back(&w);
    }
}

void LayoutReader::Watch(const engine::World& world, double time) {
    // Everything but the cakes is there from the level's first frame on.
    if (!searched_) {
        searched_ = true;
        Find(world);
    }
    for (const Mover& mover : moving_) {
        if (const engine::Collider* volume = mover.volume.Get(); Usable(volume)) {
            layout_.movers[static_cast<std::size_t>(mover.path)].Observe(time, ReachOf(*volume));
        }
    }
}

const TrackLayout& LayoutReader::Read(const engine::World& world, float from) {
    std::vector<const Watched*> found;
    Present(world, found);
    std::vector<const BaseCollectable*> stacked = StackedCakes();
    if (stacked.empty()) {
        // Gates are worth to an empty stack what they would give the first cake it picks up.
        for (const Watched* w : found) {
            if (w->kind == FeatureKind::FreeCake) {
                stacked.push_back(static_cast<const BaseCollectable*>(w->source.Get()));
                break;
            }
        }
    }
    layout_.features.clear();
    for (const Watched* w : found) {
        const engine::Collider* volume = w->volume.Get();
        if (!Usable(volume)) {
            continue;
        }
        const engine::Bounds b = volume->WorldBounds();
        TrackFeature feature{w->kind, b.min.x, b.max.x, b.min.z, b.max.z, b.min.y, 0.0f, w->mover};
        if (w->kind == FeatureKind::Gate && b.max.z >= from) {
            // Valued for the cakes it would meet, as they stand now.
            float sum = 0.0f;
            for (const BaseCollectable* cake : stacked) {
                sum += std::max(0.0f, GateGain(*w->source.Get(), cake));
            }
            feature.gain = stacked.empty() ? 0.0f : sum / static_cast<float>(stacked.size());
        }
        layout_.features.push_back(feature);
    }
    std::stable_sort(layout_.features.begin(), layout_.features.end(),
                     [](const TrackFeature& a, const TrackFeature& b) { return a.zMin < b.zMin; });
    return layout_;
}

bool LayoutReader::ReadStack(double time, StackView& view) const {
    const MainContainer* container = MainContainer::instance.Get();
    const Collector* collector = Collector::instance.Get();
    const GameManager* manager = GameManager::instance.Get();
    if (container == nullptr || collector == nullptr || manager == nullptr) {
        return false;
    }
    view.time = time;
    const engine::Vector3 hand = collector->transform()->position();
    view.handX = hand.x;
    view.handZ = hand.z;
    if (const auto* volume = collector->GetComponent<engine::Collider>()) {
        const engine::Bounds b = volume->WorldBounds();
        view.handHalfWidth = 0.5f * (b.max.x - b.min.x);
    }
    if (const auto* swerve = collector->GetComponent<SwerveMove>()) {
        view.maxHandX = swerve->maxRage;
    }
    if (const RunnerAutoMove* runner = container->runner.Get()) {
        view.speed = std::max(runner->speed, 1.0f);
    }
    view.spacing = container->interValPos;
    const float reach = collector->smoothSpeed * view.frameTime;
    view.cakes.clear();
    const std::vector<const BaseCollectable*> stacked = StackedCakes();
    for (std::size_t k = 0; k < stacked.size(); ++k) {
        const BaseCollectable* cake = stacked[k];
        const engine::Vector3 p = cake->transform()->position();
        view.cakes.push_back(
            {p.x, p.z, static_cast<float>(cake->wealth),
             CollectableMovement::FollowShare(reach, collector->minDist, static_cast<int>(k))});
        if (const auto* volume = cake->GetComponent<engine::Collider>(); k == 0 && volume) {
            const engine::Bounds b = volume->WorldBounds();
            view.cakeHalfWidth = 0.5f * (b.max.x - b.min.x);
            view.cakeHalfDepth = 0.5f * (b.max.z - b.min.z);
            view.cakeTop = b.max.y - p.y;
        }
    }
    const int most = static_cast<int>(stacked.size()) + JoiningCakes;
    view.followShares.clear();
    view.cakeBonus.clear();
    for (int k = 0; k < most; ++k) {
        view.followShares.push_back(CollectableMovement::FollowShare(reach, collector->minDist, k));
        view.cakeBonus.push_back(
            static_cast<float>(manager->ScoreBonus(k + 1) - manager->ScoreBonus(k)));
    }
    return true;
}

}  // namespace game
