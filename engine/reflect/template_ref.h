#pragma once

#include <string>

#include "engine/math/types.h"

namespace engine {

class GameObject;
class Transform;

// A designer's pick of a template by asset path ("Prefabs/UI/NotifyText"). Loading a field of
// this type checks that the template exists; building it happens only when game code asks.
struct TemplateRef {
    std::string path;

    bool empty() const { return path.empty(); }
    bool operator==(const TemplateRef&) const = default;

    // Through the current asset database; nullptr (and one logged error) when it cannot be built.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;
};

}  // namespace engine
