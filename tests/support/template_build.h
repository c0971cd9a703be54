#pragma once

#include <string>

namespace engine {
class World;
}

namespace testing_support {

// Opens the content in `folder` and builds its template `path` into `world`: the one message of
// what stopped it, empty when the template built.
std::string TemplateBuildError(engine::World& world, const std::string& folder,
                               const std::string& path);

}  // namespace testing_support
