/*
 * Checks that scene content written as JSON reaches the fields of the physics components, and that
 * a wrong value is reported by its place in the content. The fixture writes a small project to
 * temporary content, opens it as an asset database and builds its one scene into the test engine.
 * The tests then read the components back, or search the error text.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/content_test_support.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace engine::physics_test {
namespace {

class PhysicsContentTest : public testing_support::EngineTest {
  protected:
    // Builds one scene of the given objects; nullptr and the message on failure.
    GameObject* Build(const std::string& objects, std::string& error) {
        // The scene path here, the file written below and the name given to BuildScene must agree.
        // The objects text is spliced between the brackets of a JSON array, so it holds the items
        // alone.
        content_.Write("project.json", R"({"scenes": ["Scenes/Level"]})");
        content_.Write("Scenes/Level.json", R"({"objects": [)" + objects + "]}");
        database_ = testing_support::ValueOr(AssetDatabase::Open(content_.Root()), error);
        if (database_ == nullptr) {
            return nullptr;
        }
        // Content refers to components by name, so their types are registered before the scene is
        // built.
        RegisterPhysicsComponents();
        std::vector<GameObject*> roots;
        if (!testing_support::Into(database_->BuildScene(engine(), "Scenes/Level"), roots, error) ||
            roots.empty()) {
            return nullptr;
        }
        return roots[0];
    }

    // Declared before the database because members are destroyed in reverse order: the content
    // outlives the database opened on it.
    assets_test::TempContent content_;
    std::unique_ptr<AssetDatabase> database_;
};

TEST_F(PhysicsContentTest, ContentSetsTheFieldsOfEveryPhysicsComponent) {
    std::string error;
    // The centres differ between the sphere and the box, and the sizes differ on each axis, so a
    // value that lands in the wrong component or axis shows up.
    GameObject* ball = Build(R"({"name": "Ball", "components": {
        "SphereCollider": {"isTrigger": true, "center": [0, 1, 0], "radius": 2.5},
        "Rigidbody": {"isKinematic": true, "useGravity": false, "velocity": [1, 2, 3], "mass": 4},
        "BoxCollider": {"isTrigger": true, "center": [1, 0, 0], "size": [2, 3, 4]},
        "BoxCollider2D": {"isTrigger": true, "offset": [1, 2], "size": [3, 4]}}})",
                             error);
    ASSERT_NE(ball, nullptr) << error;

    const auto* sphere = ball->GetComponent<SphereCollider>();
    // An assertion that stops the test, since the pointer is dereferenced right after.
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_EQ(sphere->center(), Vector3(0, 1, 0));
    EXPECT_EQ(sphere->radius(), 2.5f);
    const auto* body = ball->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->velocity, Vector3(1, 2, 3));
    EXPECT_EQ(body->mass, 4.0f);
    const auto* box = ball->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->center(), Vector3(1, 0, 0));
    EXPECT_EQ(box->size(), Vector3(2, 3, 4));
    const auto* flat = ball->GetComponent<BoxCollider2D>();
    ASSERT_NE(flat, nullptr);
    EXPECT_TRUE(flat->isTrigger());
    EXPECT_EQ(flat->offset(), Vector2(1, 2));
    EXPECT_EQ(flat->size(), Vector2(3, 4));
}

TEST_F(PhysicsContentTest, ABadRadiusNamesItsComponentAndField) {
    std::string error;
    EXPECT_EQ(
        Build(R"({"name": "Ball", "components": {"SphereCollider": {"radius": "big"}}})", error),
        nullptr);
    // Looks for a part of the message, so text around it may vary while the object, component and
    // field must be named.
    EXPECT_NE(error.find("object \"Ball\": SphereCollider.radius: expected a number"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace engine::physics_test
