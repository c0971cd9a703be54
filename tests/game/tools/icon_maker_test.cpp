/*
 * Runs IconMaker against a real GL renderer and checks the PNG files it leaves in a temporary data
 * folder. The fixture sets up a camera, a parent for the models and the maker that refers to both.
 * Tests start a run either by setting the create flag and ticking a frame, or by calling
 * CreateAllIcons directly when they need its status.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/gl_renderer_fixture.h"
#include "engine/runtime/frame_capture.h"
#include "game/tools/icon_maker.h"
#include "support/temp_folder.h"

// The icon maker photographs each child alone, hides it again, and writes the pictures where
// its folder and name say, at its own size, round the model transparent.
namespace {

using engine::Color;
using game::IconMaker;

class IconMakerTest : public engine::GlRendererTest {
  protected:
    void SetUp() override {
        GlRendererTest::SetUp();
        engine().SetDataFolder(data_.Path());
        engine::Camera* camera = MakeCamera();
        camera->transform()->SetPosition({0.0f, 0.0f, -5.0f});
        // Alpha 0 in the clear colour is what lets the corner pixel of an icon come out
        // transparent; an opaque background would fill the picture.
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
        parent_ = engine().CreateGameObject("Models")->transform();
        maker_ = engine().CreateGameObject("Maker")->AddComponent<IconMaker>();
        maker_->bakeCamera = camera;
        maker_->parent = parent_;
        maker_->folderName = "Props";
    }

    // Each box sits at the origin, in front of the camera, and starts inactive. As they share one
    // place, a model left active would get into the picture of the next.
    void AddModel(const Color& colour) {
        engine::MeshRenderer* box = MakeBox({0.0f, 0.0f, 0.0f}, colour);
        box->transform()->SetParent(parent_, true);
        box->gameObject()->SetActive(false);
    }

    // An empty name gives the output folder itself, which the test without children relies on.
    std::filesystem::path Output(const std::string& name) const {
        return std::filesystem::path(data_.Path()) / "Tovik/Artworks/2D/Props" / name;
    }

    testing_support::TempFolder data_;
    engine::FrameCapture capture_{*renderer_, engine(), &assets_};
    engine::Transform* parent_ = nullptr;
    IconMaker* maker_ = nullptr;
};

TEST_F(IconMakerTest, EachChildIsPhotographedAloneUnderTheDefaultName) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    AddModel(red);
    AddModel(blue);
    maker_->create = true;
    // One frame does the whole run: it takes the flag back to false, fills in the default name and
    // leaves both files written.
    Tick();
    EXPECT_FALSE(maker_->create);
    EXPECT_EQ(maker_->spriteName, "Icon");
    EXPECT_FALSE(parent_->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(parent_->GetChild(1)->gameObject()->activeSelf());
    const Color expected[] = {red, blue};
    for (int i = 0; i < 2; ++i) {
        const engine::Result<engine::Bitmap> icon =
            engine::Bitmap::LoadPng(Output("Icon" + std::to_string(i) + ".png").string());
        ASSERT_TRUE(icon) << icon.error();
        EXPECT_EQ(icon->width(), IconMaker::IconSize);
        EXPECT_EQ(icon->height(), IconMaker::IconSize);
        // The corner lies outside the box and must be clear, while the middle pixel must be opaque
        // and in the colour of that child, which also proves that icon 0 is the first child and
        // icon 1 the second.
        EXPECT_EQ(icon->Pixel(0, 0).a, 0);
        const engine::Rgba8 middle = icon->Pixel(IconMaker::IconSize / 2, IconMaker::IconSize / 2);
        EXPECT_EQ(middle.a, 255);
        EXPECT_TRUE(engine::Near(middle, expected[i])) << "icon " << i;
    }
    // Nothing more until asked again; a second run writes the same files anew.
    std::filesystem::remove(Output("Icon0.png"));
    Tick();
    EXPECT_FALSE(std::filesystem::exists(Output("Icon0.png")));
    maker_->create = true;
    Tick();
    EXPECT_TRUE(std::filesystem::exists(Output("Icon0.png")));
    // Numbering starts from 0 on each run. Had it gone on from the first run, the two children
    // would now be Icon2 and Icon3.
    EXPECT_FALSE(std::filesystem::exists(Output("Icon2.png")));
}

TEST_F(IconMakerTest, AParentWithoutChildrenMakesTheFolderAndNoFile) {
    maker_->spriteName = "Prop";
    ASSERT_TRUE(maker_->CreateAllIcons());
    EXPECT_TRUE(std::filesystem::is_directory(Output("")));
    EXPECT_TRUE(std::filesystem::is_empty(Output("")));
}

TEST_F(IconMakerTest, AFolderThatCannotBeMadeStopsTheRunWithTheReason) {
    AddModel({1.0f, 0.0f, 0.0f, 1.0f});
    // A regular file already holds the path of the folder, so the directory cannot be created
    // there and the error has to name it.
    data_.Write("Tovik/Artworks/2D/Props", "a file where the folder should be");
    const engine::Status made = maker_->CreateAllIcons();
    ASSERT_FALSE(made);
    EXPECT_NE(made.error().find("Props"), std::string::npos) << made.error();
}

}  // namespace
