#include "game/stack/base_collectable.h"

#include <algorithm>
#include <string>

#include "engine/core/random_generator.h"
#include "engine/core/tag_manager.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/component_builder.h"
#include "engine/tween/tween.h"
#include "game/audio/audio_manager.h"
#include "game/shop/shop_manager.h"
#include "game/stack/collectable_layer.h"
#include "game/stack/creamed_layer.h"
#include "game/stack/ingredient_manager.h"
#include "game/stack/main_container.h"
#include "game/state/constant_params.h"
#include "game/state/game_manager.h"
#include "game/state/money.h"
#include "game/state/run_statistics.h"
#include "game/tools/my_extensions.h"

namespace game {

using engine::LayerMask;
using engine::Transform;
using engine::Vector3;

namespace {

bool Contains(const std::vector<IngredientsType>& list, IngredientsType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// The layer decides, not the parent: Collector::TryJoinStack sets it when a cake joins and
// PizzaDead resets it on the cakes it releases.
bool InStack(const engine::GameObject& cake) {
    return cake.layer == LayerMask::NameToLayer(ConstantParams::CollectedCollectableLayer);
}

// The caller names a clip field, which is read only once the audio manager is known to exist;
// without a manager there is no sound.
void PlayLow(std::string AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->PlaySFX(audio->*clip);
    }
}

// Only cakes taken from the stack are the player's loss; a free or sold one was not theirs.
void CountLoss(const engine::GameObject& cake, const std::string& cause) {
    RunStatistics* statistics = RunStatistics::Current();
    if (statistics != nullptr && InStack(cake)) {
        statistics->CakeLost(cause);
    }
}

void PlayMid(std::string AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->PlayOn(audio->midAudioSource, audio->*clip);
    }
}

}  // namespace

void BaseCollectable::Awake() {
    addedIngredients.clear();
    anim = GetComponent<engine::Animator>();
    rBody = GetComponent<engine::Rigidbody>();
    moveComponent = GetComponent<CollectableMovement>();
    if (CreamedLayer* cream = GetComponentInChildren<CreamedLayer>()) {
        creamedLayer = cream->transform();
    }
    // Overwrites whatever the field held before, so gains count from 1: cream and one strawberry
    // make 1 + 2 + 2 = 5.
    wealth = 1;
    // The callback holds a raw pointer to this cake, hence the unsubscribe in OnDestroy.
    selection_.Subscribe([this] { InitCake(); });
}

void BaseCollectable::Start() {
    // The game manager raises the shop's selection list before the level's first frame, which
    // dresses every cake of the scene. A cake with no shop to follow (a level played on its
    // own) dresses itself from the stored selection.
    if (!selection_.subscribed()) {
        InitCake();
    }
}

void BaseCollectable::OnDestroy() {
    selection_.Unsubscribe();
}

void BaseCollectable::InitCake() {
    if (Transform* parent = versionsParent.Get()) {
        MyExtensions::Clear(parent);
    }
    // Reset before the load, so a missing template leaves null here, which EnableNextLayer and
    // DoTransformation take as nothing to do.
    currentVersion = nullptr;
    // The text of the selected recipe version is the last part of the template path, so the two
    // names have to match.
    const std::string name =
        VersionNameText(static_cast<int>(ShopManager::SelectedRecipeVersion()));
    engine::GameObject* shown =
        engine::Assets::Instantiate("Versions/Recepie/" + name, versionsParent.Get());
    if (shown == nullptr) {
        return;
    }
    currentVersion = shown->GetComponent<Version>();
    const ShopManager* shop = ShopManager::instance.Get();
    if (shop == nullptr) {
        return;
    }
    // Own materials, so that re-dressing one cake leaves the rest; none where nothing loads
    // materials (a bare test world).
    engine::MeshRenderer* mesh = cakeMesh.Get();
    engine::Material* sponge = mesh != nullptr ? mesh->material() : nullptr;
    if (const ShopItem* cake = shop->SelectedCakeItem(); cake != nullptr && sponge != nullptr) {
        sponge->mainTexture = cake->texture.path;
    }
    const Transform* cream = creamedLayer.Get();
    auto* creamMesh =
        cream != nullptr ? cream->GetComponentInChildren<engine::MeshRenderer>() : nullptr;
    engine::Material* topping = creamMesh != nullptr ? creamMesh->material() : nullptr;
    if (const ShopItem* colour = shop->SelectedCreamColorItem();
        colour != nullptr && topping != nullptr) {
        topping->color = colour->color;
    }
}

int BaseCollectable::WealthOf(IngredientsType type) {
    switch (type) {
        case IngredientsType::Cream:
        case IngredientsType::Benana:
        case IngredientsType::Strawberry:
        case IngredientsType::Pineapple:
        case IngredientsType::Walnut:
            return 2;
        case IngredientsType::SecondCake:
        case IngredientsType::ThirdCake:
        case IngredientsType::ForthCake:
            return 3;
        default:
            return 0;
    }
}

void BaseCollectable::AddValue(IngredientsType type) {
    if (const int value = WealthOf(type); value > 0) {
        AddValue(value);
    }
}

void BaseCollectable::AddValue(int value) {
    wealth = SaturatingAdd(wealth, value);
    if (GameManager* manager = GameManager::instance.Get()) {
        // The popup gets the gain, not the total: going from 5 to 7 shows 2.
        manager->ShowPopupText(value);
    }
}

void BaseCollectable::PlayScaleShrink() {
    if (engine::Animator* animator = anim.Get()) {
        animator->Play(ConstantParams::ScaleShrinkAnim, 0, 0.0f);
    }
}

void BaseCollectable::ShowCreamedLayer() {
    if (Transform* cream = creamedLayer.Get()) {
        // Only a cream layer still growing is heard; a full one pays in silence.
        if (cream->localScale().x < 1.0f) {
            PlayLow(&AudioManager::cream);
        }
        cream->SetLocalPosition(Vector3(0.0f));
        engine::Tweens::Scale(cream, Vector3(1.0f), 0.5f);
    }
    // Every pass pays, also over cream that is already full.
    AddValue(IngredientsType::Cream);
}

void BaseCollectable::AddIngredientLayer(const std::vector<IngredientsType>& types,
                                         bool canBeRepetitive, float /*yPosition*/) {
    // List order is priority. With strawberry already on the cake, {Strawberry, Walnut} adds
    // walnut, or strawberry again if repeats are allowed. The return follows the attempt, so a
    // chosen type without a template does not pass the turn to the next one.
    for (IngredientsType type : types) {
        if (canBeRepetitive || !Contains(addedIngredients, type)) {
            AddIngredient(type);
            return;
        }
    }
}

void BaseCollectable::AddIngredientLayer(IngredientsType type, bool canBeRepetitive,
                                         float /*yPosition*/) {
    if (canBeRepetitive || !Contains(addedIngredients, type)) {
        AddIngredient(type);
    }
}

void BaseCollectable::AddIngredient(IngredientsType type) {
    const float s = engine::Random::Range(0.8f, 1.0f);
    const IngredientManager* manager = IngredientManager::instace.Get();
    const engine::TemplateRef* decoration = manager != nullptr ? manager->GetPrefab(type) : nullptr;
    // Leaving here, before anything is recorded, means an ingredient without a template gives no
    // value and no sound, and does not count as added.
    if (decoration == nullptr || decoration->empty()) {
        return;
    }
    const int r = engine::Random::Range(-90, 90);
    // Built as a root first, so that its position is the one authored in the template.
    engine::GameObject* added = decoration->Instantiate();
    if (added == nullptr) {
        return;
    }
    Transform* placed = added->transform();
    const Vector3 authored = placed->localPosition();
    placed->SetPosition(Vector3(0.0f));
    placed->SetRotation(engine::Rotation::Euler(Vector3(0.0f, static_cast<float>(r), 0.0f)));
    // The parent switch keeps the world rotation set above, so the random yaw is about the world's
    // up axis. Local position and scale are set afterwards, because the switch recomputes them.
    // The authored position had to be read before the move to the origin.
    placed->SetParent(ingredientLayer.Get(), true);
    placed->SetLocalPosition(authored);
    placed->SetLocalScale(Vector3(s, 1.0f, s));
    PlayScaleShrink();
    // Repeats are recorded too, one entry for each topping laid.
    addedIngredients.push_back(type);
    AddValue(type);
    PlaySFX(type);
}

// Only the fruit goes through the slicer; the other toppings are laid on without a sound.
void BaseCollectable::PlaySFX(IngredientsType type) {
    if (type == IngredientsType::Benana || type == IngredientsType::Strawberry ||
        type == IngredientsType::Pineapple) {
        PlayLow(&AudioManager::slicerMachine);
    }
}

void BaseCollectable::EnableNextLayer(bool clearExtraAddings) {
    const Version* version = currentVersion.Get();
    if (version == nullptr) {
        return;
    }
    Transform* root = version->transform();
    Transform* hidden = nullptr;
    // Finds the first layer not showing; those before it stay visible. With layers on, on, off,
    // off, the third is shown next.
    for (int i = 0; i < root->childCount(); ++i) {
        if (!root->GetChild(i)->gameObject()->activeInHierarchy()) {
            hidden = root->GetChild(i);
            break;
        }
    }
    if (hidden == nullptr) {
        return;
    }
    // Reached only when there is a layer to show, so a fully built cake keeps its toppings.
    // Objects and list are emptied together, which lets the same toppings be added again; the
    // wealth they brought stays.
    if (clearExtraAddings) {
        if (Transform* layer = ingredientLayer.Get()) {
            MyExtensions::Clear(layer);
        }
        addedIngredients.clear();
    }
    hidden->gameObject()->SetActive(true);
    // The grade's numeric value is the gain. A layer without a CollectableLayer is still shown,
    // but pays nothing.
    if (const auto* grade = hidden->GetComponent<CollectableLayer>()) {
        AddValue(static_cast<int>(grade->wealth));
    }
    PlayScaleShrink();
    PlayLow(&AudioManager::gate);
}

bool BaseCollectable::IsQualifiedForTransformation(
    const std::vector<IngredientsType>& preRequisites) const {
    // An empty list qualifies at once, and a type listed twice needs only one entry on the cake.
    return std::all_of(preRequisites.begin(), preRequisites.end(),
                       [this](IngredientsType type) { return Contains(addedIngredients, type); });
}

void BaseCollectable::DoTransformation() {
    const Version* version = currentVersion.Get();
    if (version == nullptr) {
        return;
    }
    Transform* root = version->transform();
    // The last layer has nothing to turn into.
    for (int i = 0; i + 1 < root->childCount(); ++i) {
        if (!root->GetChild(i)->gameObject()->activeInHierarchy()) {
            continue;
        }
        Transform* next = root->GetChild(i + 1);
        // Unlike EnableNextLayer, this replaces a layer instead of adding one: off, on, off
        // becomes off, off, on.
        root->GetChild(i)->gameObject()->SetActive(false);
        next->gameObject()->SetActive(true);
        if (const auto* grade = next->GetComponent<CollectableLayer>()) {
            AddValue(static_cast<int>(grade->wealth));
        }
        PlayScaleShrink();
        PlayLow(&AudioManager::gate);
        // Without this return the loop would meet the layer just shown and turn it as well,
        // running on to the last one.
        return;
    }
}

void BaseCollectable::FallDown(const std::string& cause) {
    CountLoss(*gameObject(), cause);
    if (InStack(*gameObject())) {
        if (MainContainer* container = MainContainer::instance.Get()) {
            container->PizzaDead(transform()->GetSiblingIndex(), wealth);
        }
    }
    transform()->SetParent(nullptr, true);
    gameObject()->layer = LayerMask::NameToLayer(ConstantParams::DeathLayer);
    if (engine::Rigidbody* body = rBody.Get()) {
        body->isKinematic = false;
        body->velocity = Vector3(0.0f, -10.0f, 0.0f);
    }
    Destroy(gameObject(), 2.0f);
}

void BaseCollectable::ObstacleHit(const std::string& cause) {
    MainContainer* container = MainContainer::instance.Get();
    if (container != nullptr && !container->pizzaDestroyVFX.empty()) {
        container->pizzaDestroyVFX.Instantiate(transform()->position(),
                                               engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    CountLoss(*gameObject(), cause);
    if (container != nullptr && InStack(*gameObject())) {
        container->PizzaDead(transform()->GetSiblingIndex(), wealth);
    }
    transform()->SetParent(nullptr, true);
    gameObject()->layer = LayerMask::NameToLayer(ConstantParams::DeathLayer);
    PlayMid(&AudioManager::destroyCake);
    Destroy(gameObject());
}

void BaseCollectable::Sell(Direction direction) {
    gameObject()->layer = LayerMask::NameToLayer(ConstantParams::SellLayer);
    if (GameManager* manager = GameManager::instance.Get()) {
        manager->SellPizza(wealth);
    }
    if (RunStatistics* statistics = RunStatistics::Current()) {
        statistics->CakeSold(wealth);
    }
    if (CollectableMovement* movement = moveComponent.Get()) {
        movement->direction = direction;
        movement->moveLeftRightEnabled = true;
    }
    PlayMid(&AudioManager::sellGate);
    // The cakes behind close the gap by their own following.
    transform()->SetParent(nullptr, true);
    Destroy(gameObject(), 1.0f);
}

void BaseCollectable::Describe(engine::ComponentBuilder<BaseCollectable>& type) {
    type.Field("ingredientLayer", &BaseCollectable::ingredientLayer)
        .Field("versionsParent", &BaseCollectable::versionsParent)
        .Field("cakeMesh", &BaseCollectable::cakeMesh)
        .State("wealth", &BaseCollectable::wealth);
}

}  // namespace game
