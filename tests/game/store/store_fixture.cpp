/*
 * Builds a store scene in code and gives the tests access to its parts. OpenStore creates the tree
 * as staged objects, wires the manager to them and then hands the root to the engine. scene_,
 * pivot_ and decor_ point into the latest tree, and Object searches below its root. Offer and
 * Offered go through StoreManager::instance, so they need an open store.
 */
#include "store_fixture.h"

#include "engine/core/assert.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/store/lookat_manager.h"
#include "support/audio_manager_builder.h"

namespace testing_support {

using engine::GameObject;
using engine::Transform;

void StoreTest::SetUp() {
    GameTest::SetUp();
    engine().CreateGameObject("AdManager")->AddComponent<game::AdManager>();
    MakeAudioManager(engine());
}

game::StoreManager& StoreTest::OpenStore(const std::vector<Decor>& decor) {
    GameObject* root = engine().CreateStaged("Store");
    const auto child = [&](const std::string& name) {
        GameObject* object = engine().CreateStaged(name);
        object->transform()->SetParent(root->transform(), false);
        return object;
    };
    child("Floor");
    // A later visit builds new objects, so the old entries go and DecorAt keeps matching the list
    // given last.
    decor_.clear();
    for (const Decor& d : decor) {
        GameObject* object = child(d.name);
        object->transform()->SetPosition(d.position);
        decor_.push_back(object->transform());
    }
    GameObject* rig = child("CameraRig");
    rig->AddComponent<game::LookatManager>();
    pivot_ = rig->transform();
    auto* store = child("StoreManager")->AddComponent<game::StoreManager>();
    const auto offer = [&](const std::string& name, bool advert) {
        GameObject* object = child(name);
        // Only the advert button gets a background here; the price tests expect it to stay the
        // same whether or not the offer takes taps.
        object->AddComponent<engine::Image>()->sprite = advert ? "Textures/Store/OfferAdvert" : "";
        object->AddComponent<engine::Button>();
        auto* button = object->AddComponent<game::TargetObject>();
        button->isAdButton = advert;
        button->targetImage = child(name + "Icon")->AddComponent<engine::Image>();
        button->targetPrice = child(name + "Price")->AddComponent<engine::Text>();
        return button;
    };
    store->btn1 = offer("CoinOffer1", false);
    store->btn2 = offer("CoinOffer2", false);
    store->btn3 = offer("AdvertOffer", true);
    store->enoughMoney.path = Enough;
    store->notEnoughMoney.path = NotEnough;
    GameObject* box = child("ButtonsBox");
    box->transform()->SetPosition({540.0f, PanelY, 0.0f});
    store->buttonsBox = box->transform();
    store->moneyText = child("MoneyText")->AddComponent<engine::Text>();
    scene_ = root;
    // Parents are looked up in a second pass, since an item may stand on decor listed after it.
    // Object() searches scene_, which therefore has to be set first. The prefab comes by index, so
    // two items of one name keep separate objects.
    for (std::size_t i = 0; i < decor.size(); ++i) {
        const Decor& d = decor[i];
        game::StoreItem item;
        item.prefab = decor_[i];
        item.parentPrefab = &Object(d.parent);
        item.sprite.path = "Textures/Store/" + d.name;
        item.price = d.price;
        (d.advert ? store->adObject : store->moneyObject).push_back(item);
    }
    // Adopting comes last because the manager wakes here and needs its buttons, text and item
    // lists in place.
    engine().Adopt(root);
    return *store;
}

void StoreTest::LeaveStore() {
    engine().Destroy(scene_.Get());
    Tick();
}

Transform& StoreTest::Object(const std::string& name) {
    Transform* found = scene_->transform()->Find(name);
    CAKERUN_ASSERT(found != nullptr, "a store test names an object of its store");
    return *found;
}

game::TargetObject& StoreTest::Offer(int index) {
    game::StoreManager& store = *game::StoreManager::instance;
    // 0 and 1 are the coin offers; any other index gives the advert offer.
    return *(index == 0 ? store.btn1 : index == 1 ? store.btn2 : store.btn3);
}

std::vector<std::string> StoreTest::Offered() {
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        const game::TargetObject& offer = Offer(i);
        // The active check comes first, so the target of a hidden button is not followed.
        names.push_back(offer.gameObject()->activeSelf() ? offer.targetObject->gameObject()->name
                                                         : "-");
    }
    return names;
}

}  // namespace testing_support
