#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/transform.h"
#include "game/store/store_manager.h"
#include "game/store/target_object.h"
#include "support/game_fixture.h"
#include "support/provided_service.h"

namespace testing_support {

// One decor object of a store made in code: its name, what it stands on (the room's fixed
// "Floor", or another decor object by name), its price, and whether an advert pays for it.
struct Decor {
    std::string name;
    std::string parent;
    int price = 0;
    bool advert = false;
    engine::Vector3 position{0.0f};
};

// A store scene made in code as the content lays it out: the room's floor, the decor, a camera
// rig at the origin, the three offer buttons, a panel of offers at y 400 and the coin text; with
// the advert and audio managers that its rewards go through.
class StoreTest : public GameTest {
  public:
    static constexpr float PanelY = 400.0f;
    static constexpr const char* Enough = "Textures/Store/OfferReady";
    static constexpr const char* NotEnough = "Textures/Store/OfferLocked";

  protected:
    void SetUp() override;

    // Woken at once, started by the next frame; a second call is a later visit.
    game::StoreManager& OpenStore(const std::vector<Decor>& decor);
    // Destroys the store's scene, as leaving it does.
    void LeaveStore();

    // The first object of that name; decor in the order OpenStore was given it.
    engine::Transform& Object(const std::string& name);
    engine::Transform& DecorAt(std::size_t index) { return *decor_.at(index); }
    game::TargetObject& Offer(int index);
    // The names of the items on offer, in button order; "-" for a hidden button.
    std::vector<std::string> Offered();

    // Where the audio manager's sources play: the reward's sound is heard.
    testing_support::ProvidedService<engine::AudioSystem> audio{engine(), CAKERUN_CONTENT_DIR};
    engine::Ref<engine::GameObject> scene_;
    engine::Ref<engine::Transform> pivot_;
    std::vector<engine::Ref<engine::Transform>> decor_;
};

}  // namespace testing_support
