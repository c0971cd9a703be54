#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include "engine/anim/animation_components.h"
#include "engine/assets/asset_database.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace engine::anim_test {

// A content folder with a project file, written by the test and removed with everything in it at
// the end of the scope.
class TempContent {
  public:
    TempContent() {
        Write("project.json", R"({"tags": [], "layers": {}, "scenes": ["Scenes/Level"]})");
    }

    // `relative` includes the extension: "Animations/Pulse.json".
    void Write(const std::string& relative, const std::string& text) const {
        folder_.Write(relative, text);
    }
    std::string Root() const { return folder_.Path(); }
    std::string File(const std::string& assetPath) const {
        return Root() + "/" + assetPath + ".json";
    }

  private:
    testing_support::TempFolder folder_;
};

// An engine with a content folder of its own, open and the world's. Clip files must be written
// before they are first read: the content keeps what it has parsed.
class AnimTest : public testing_support::EngineTest {
  protected:
    // The content goes before the engine, a base of this fixture.
    ~AnimTest() override { engine().Provide<ContentFolder>(nullptr); }

    void SetUp() override {
        std::string error;
        database_ = testing_support::ValueOr(AssetDatabase::Open(content_.Root()), error);
        ASSERT_NE(database_, nullptr) << error;
        engine().Provide<ContentFolder>(database_.get());
        RegisterAnimationComponents();
    }

    void WriteClip(const std::string& name, const std::string& text) const {
        content_.Write("Animations/" + name + ".json", text);
    }
    AssetDatabase& database() { return *database_; }

    TempContent content_;
    std::unique_ptr<AssetDatabase> database_;
};

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// The same turn, whichever sign the quaternion carries.
inline void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

}  // namespace engine::anim_test
