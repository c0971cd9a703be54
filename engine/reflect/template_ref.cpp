/*
 * Hands the stored path and any placement to Assets at the moment of the call, so the reference
 * itself keeps no built object.
 */
#include "engine/reflect/template_ref.h"

#include "engine/reflect/assets.h"

namespace engine {

GameObject* TemplateRef::Instantiate(Transform* parent) const {
    return Assets::Instantiate(path, parent);
}

GameObject* TemplateRef::Instantiate(const Vector3& position, const Quaternion& rotation,
                                     Transform* parent) const {
    return Assets::Instantiate(path, position, rotation, parent);
}

}  // namespace engine
