/*
 * Opening the content and building the template share one error string, which comes back as the
 * result.
 */
#include "support/template_build.h"

#include <memory>

#include "engine/assets/asset_database.h"
#include "support/result_helpers.h"

namespace testing_support {

std::string TemplateBuildError(engine::World& world, const std::string& folder,
                               const std::string& path) {
    std::string error;
    const std::unique_ptr<engine::AssetDatabase> assets =
        ValueOr(engine::AssetDatabase::Open(folder), error);
    // Without a database there is nothing to build from, and the opening error stands.
    if (assets != nullptr) {
        ValueOr(assets->BuildTemplate(world, path), error);
    }
    return error;
}

}  // namespace testing_support
