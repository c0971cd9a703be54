#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/content_scene_source.h"
#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/template_ref.h"
#include "engine/runtime/engine.h"
#include "support/temp_folder.h"

namespace engine::assets_test {

enum class Side { Left, Right };

// Creation calls of the test components, as "<type>:<object>", in the order they came.
inline std::vector<std::string>& AwakeJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// A component with one field of every kind content can set, and a method a button can call.
class AssetProbe : public Behaviour {
  public:
    float speed = 0.0f;
    int count = 0;
    std::string label;
    bool flag = false;
    Side side = Side::Left;
    Vector3 offset{0.0f};
    Color tint;
    Ref<GameObject> target;
    Ref<BoxCollider> box;
    std::vector<Ref<GameObject>> targets;
    TemplateRef spawn;

    int jumps = 0;
    int awakes = 0;
    void Jump() { ++jumps; }
    void Awake() override {
        ++awakes;
        AwakeJournal().push_back("AssetProbe:" + name());
    }
};

// A second type, so that content can fail on a component that is not the first of its object.
class AssetMarker : public Component {
  public:
    int value = 0;

    void Awake() override { AwakeJournal().push_back("AssetMarker:" + name()); }
};

inline void RegisterTestComponents() {
    ComponentRegistry::RegisterEnum<Side>({{"Left", Side::Left}, {"Right", Side::Right}});
    ComponentRegistry::Register<AssetProbe>("AssetProbe")
        .Field("speed", &AssetProbe::speed)
        .Field("count", &AssetProbe::count)
        .Field("label", &AssetProbe::label)
        .Field("flag", &AssetProbe::flag)
        .Field("side", &AssetProbe::side)
        .Field("offset", &AssetProbe::offset)
        .Field("tint", &AssetProbe::tint)
        .Field("target", &AssetProbe::target)
        .Field("box", &AssetProbe::box)
        .Field("targets", &AssetProbe::targets)
        .Field("spawn", &AssetProbe::spawn)
        .Method("Jump", &AssetProbe::Jump);
    ComponentRegistry::Register<AssetMarker>("AssetMarker").Field("value", &AssetMarker::value);
}

// The valid content the asset tests read: scenes and templates of the test components.
inline const std::string ContentRoot = std::string(CAKERUN_TEST_DATA_DIR) + "/content_ok";

// Registers the test components and gives the engine the valid content as its scenes; the
// database, which the engine owns from then on, or nullptr (with a test failure) when it does not
// open.
inline AssetDatabase* UseTestContent(Engine& engine) {
    RegisterTestComponents();
    std::string error;
    std::unique_ptr<AssetDatabase> database =
        testing_support::ValueOr(AssetDatabase::Open(ContentRoot), error);
    AssetDatabase* opened = database.get();
    if (database == nullptr) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    engine.SetSceneSource(std::make_unique<ContentSceneSource>(std::move(database)));
    engine.Provide<ContentFolder>(opened);
    return opened;
}

// A content folder written by the test and removed with everything in it at the end of the
// scope. `relative` paths include the extension: "Scenes/Level.json".
class TempContent {
  public:
    void Write(const std::string& relative, const std::string& text) const {
        folder_.Write(relative, text);
    }
    std::string Root() const { return folder_.Path(); }

  private:
    testing_support::TempFolder folder_;
};

inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace engine::assets_test
