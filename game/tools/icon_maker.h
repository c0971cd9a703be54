#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/result.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/camera.h"

namespace game {

// A designer's tool: photographs each child of `parent`, alone, with `bakeCamera`, and writes
// the pictures as PNGs under the data folder ("Tovik/Artworks/2D/<folderName>/<spriteName><i>.png",
// i the child's sibling index). It waits for a designer to set `create` while the scene runs.
class IconMaker : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<IconMaker>& type);

    static constexpr int IconSize = 1024;
    static constexpr const char* DefaultSpriteName = "Icon";

    bool create = false;
    engine::Ref<engine::Camera> bakeCamera;
    std::string spriteName;
    std::string folderName;
    engine::Ref<engine::Transform> parent;
    // The name of the picture the bake camera drew last; the camera keeps it as its target.
    std::string renderTexture;

    // Every child once, each shown only while it is photographed and hidden after; stops at the
    // first picture that cannot be made or written, leaving those already written.
    engine::Status CreateAllIcons();
    // The output folder, made with any missing parents, ending with "/".
    engine::Result<std::string> SaveLocation() const;

    void Update() override;

  private:
    engine::Status CreateIcon(const std::string& path);
};

}  // namespace game
