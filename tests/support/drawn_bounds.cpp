/*
 * Turns bounds and scene objects into readable text for test messages.
 */
#include "support/drawn_bounds.h"

#include <sstream>

#include "engine/core/transform.h"

namespace testing_support {

std::string Describe(const engine::Bounds& bounds) {
    std::ostringstream out;
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        out << (i > 0 ? " " : "") << axes[i] << " [" << bounds.min[i] << ", " << bounds.max[i]
            << "]";
    }
    return out.str();
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    // Walks up to the root, putting each parent's name in front: C under B under A gives "A/B/C",
    // and a root gives just its name.
    for (const engine::Transform* t = object.transform()->parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name + "/" + path;
    }
    return path;
}

}  // namespace testing_support
