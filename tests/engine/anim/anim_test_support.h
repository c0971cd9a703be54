#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animation_components.h"
#include "engine/assets/asset_database.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace engine::anim_test {

// A content folder written by the test and removed with everything in it at the end of the
// scope. The name is random so that test processes running side by side never share one.
class TempContent {
  public:
    TempContent() {
        std::random_device random;
        std::error_code ec;
        do {
            root_ = std::filesystem::temp_directory_path() /
                    ("cakerun-anim-" + std::to_string(random()) + "-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(root_, ec));
        Write("project.json", R"({"tags": [], "layers": {}, "scenes": ["Scenes/Level"]})");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // `relative` includes the extension: "Animations/Pulse.json".
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Root() const { return root_.string(); }
    std::string File(const std::string& assetPath) const {
        return Root() + "/" + assetPath + ".json";
    }

  private:
    std::filesystem::path root_;
};

// An engine with a content folder of its own, open and current. Clip files must be written
// before they are first read: the content keeps what it has parsed.
class AnimTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        std::string error;
        database_ = AssetDatabase::Open(content_.Root(), error);
        ASSERT_NE(database_, nullptr) << error;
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
