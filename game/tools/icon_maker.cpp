#include "game/tools/icon_maker.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "engine/render/camera_capture.h"

namespace game {

void IconMaker::Update() {
    if (!create) {
        return;
    }
    // Cleared before the work, so a failing run is logged once instead of being tried again every
    // frame.
    create = false;
    if (const engine::Status made = CreateAllIcons(); !made) {
        engine::Log::Error("icon maker: %s", made.error().c_str());
    }
}

engine::Result<std::string> IconMaker::SaveLocation() const {
    const std::string& data = engine::World::Current().dataFolder();
    if (data.empty()) {
        return engine::Fail("icons are written under the data folder, and this run has none");
    }
    const std::filesystem::path folder =
        std::filesystem::path(data) / "Tovik" / "Artworks" / "2D" / folderName;
    std::error_code ec;
    // The error_code form reports a failure instead of throwing, and a folder that already exists
    // is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return engine::Fail(folder.string() + ": " + ec.message());
    }
    return folder.string() + "/";
}

engine::Status IconMaker::CreateAllIcons() {
    if (spriteName.empty()) {
        spriteName = DefaultSpriteName;
    }
    const engine::Result<std::string> folder = SaveLocation();
    if (!folder) {
        return engine::Fail(folder.error());
    }
    engine::Transform* children = parent.Get();
    if (children == nullptr || !bakeCamera) {
        return engine::Fail("the icon maker needs its parent and its bake camera");
    }
    // With the sprite name "Cake", the third child is written to "Cake2.png".
    const std::string base = *folder + spriteName;
    for (int i = 0; i < children->childCount(); ++i) {
        engine::GameObject* child = children->GetChild(i)->gameObject();
        // A child is alone in its picture only if its siblings start inactive, since the loop
        // hides each one only after its own turn.
        child->SetActive(true);
        const engine::Status made = CreateIcon(base + std::to_string(i) + ".png");
        // Hidden before the result is looked at, so a failed picture does not leave its child
        // showing.
        child->SetActive(false);
        if (!made) {
            return made;
        }
    }
    return {};
}

engine::Status IconMaker::CreateIcon(const std::string& path) {
    engine::CameraCapture* capture = engine::World::Current().Service<engine::CameraCapture>();
    if (capture == nullptr) {
        return engine::Fail("icons need the renderer, which a headless run has not");
    }
    // A target of its own keeps the bake camera off the screen, as a camera that draws into a
    // picture is never the one the player sees through.
    renderTexture = "IconMaker/" + folderName;
    bakeCamera->targetTexture = renderTexture;
    bakeCamera->targetSize = {IconSize, IconSize};
    engine::Result<engine::Bitmap> picture = capture->Capture(*bakeCamera, IconSize, IconSize);
    if (!picture) {
        return engine::Fail(path + ": " + picture.error());
    }
    return picture->WritePng(path);
}

void IconMaker::Describe(engine::ComponentBuilder<IconMaker>& type) {
    type.Field("create", &IconMaker::create)
        .Field("bakeCamera", &IconMaker::bakeCamera)
        .Field("spriteName", &IconMaker::spriteName)
        .Field("folderName", &IconMaker::folderName)
        .Field("parent", &IconMaker::parent);
}

}  // namespace game
