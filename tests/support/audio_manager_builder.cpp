#include "support/audio_manager_builder.h"

#include <string>

#include "engine/core/transform.h"

namespace testing_support {

namespace {

// Makes a named child of the parent that holds one source routed to the given mixer group.
// Play-on-awake is switched off here, so a caller that wants sound at the start must switch it
// back on, as the music source does.
engine::AudioSource* AddSource(engine::World& world, engine::GameObject* parent,
                               const std::string& name, const std::string& group) {
    engine::GameObject* object = world.CreateStaged(name);
    object->transform()->SetParent(parent->transform(), false);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->outputGroup = group;
    source->playOnAwake = false;
    return source;
}

}  // namespace

engine::Ref<game::AudioManager> MakeAudioManager(engine::World& world) {
    engine::GameObject* root = world.CreateStaged("AudioManager");
    auto* manager = root->AddComponent<game::AudioManager>();
    manager->masterMixer = "Audio/Mixer";
    manager->musicMixer = "Music";
    manager->sfxMixer = "Effects";
    engine::AudioSource* music = AddSource(world, root, "Music", "Music");
    music->clip = "Audio/Clips/Music";
    music->loop = true;
    music->playOnAwake = true;
    manager->musicAudioSource = music;
    manager->lowAudioSource = AddSource(world, root, "Low", "Effects");
    manager->midAudioSource = AddSource(world, root, "Mid", "Effects");
    manager->highAudioSource = AddSource(world, root, "High", "Effects");
    manager->mainMusic = "Audio/Clips/Music";
    manager->collectCake = "Audio/Clips/Pickup";
    manager->gate = "Audio/Clips/Gate";
    manager->cream = "Audio/Clips/Cream";
    manager->slicerMachine = "Audio/Clips/Slicer";
    manager->scoreBoard = "Audio/Clips/ScoreBoard";
    manager->destroyCake = "Audio/Clips/Destroy";
    manager->fireworks = "Audio/Clips/Fireworks";
    manager->sellGate = "Audio/Clips/Sell";
    manager->reward = "Audio/Clips/Reward";
    manager->newItemPopup = "Audio/Clips/NewItemPopup";
    manager->denied = "Audio/Clips/Denied";
    world.Adopt(root);
    return manager;
}

}  // namespace testing_support
