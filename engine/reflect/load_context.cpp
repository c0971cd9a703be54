/*
 * Answers the questions of fields being read: ids are looked up in a borrowed map, and template
 * checks are passed to the content folder.
 */
#include "engine/reflect/load_context.h"

#include "engine/reflect/content_folder.h"

namespace engine {

GameObject* LoadContext::FindLocal(const std::string& id) const {
    // A missing map and an unknown id both give null, so callers cannot tell them apart.
    if (ids_ == nullptr) {
        return nullptr;
    }
    const auto it = ids_->find(id);
    return it != ids_->end() ? it->second : nullptr;
}

Status LoadContext::CheckTemplate(const std::string& path) const {
    if (database_ == nullptr) {
        return Fail("no content is open");
    }
    return database_->CheckTemplate(path);
}

Status LoadContext::CheckTemplateRoot(const std::string& path, const std::string& typeName) const {
    if (database_ == nullptr) {
        return Fail("no content is open");
    }
    return database_->CheckTemplateRoot(path, typeName);
}

}  // namespace engine
