#pragma once

#include <string>

#include "engine/math/types.h"

namespace engine {

class GameObject;
class Transform;

// Game code's way to build templates at run time, through the current content folder:
//   Assets::Instantiate("Prefabs/UI/NotifyText", canvas->transform());
// Returns nullptr, with one logged error, when no content is open or the template cannot be built.
class Assets {
  public:
    static GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& templatePath, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
};

}  // namespace engine
