#include "engine/reflect/assets.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflect/content_folder.h"

namespace engine {
namespace {

ContentFolder* Database(const std::string& templatePath) {
    ContentFolder* database = World::CurrentService<ContentFolder>();
    if (database == nullptr) {
        Log::Error("cannot instantiate \"%s\": no content is open", templatePath.c_str());
    }
    return database;
}

}  // namespace

GameObject* Assets::Instantiate(const std::string& templatePath, Transform* parent) {
    ContentFolder* database = Database(templatePath);
    // Null position and rotation mark a call that gave no placement; the other overload passes the
    // addresses of its caller's values.
    return database != nullptr ? database->Instantiate(templatePath, nullptr, nullptr, parent)
                               : nullptr;
}

GameObject* Assets::Instantiate(const std::string& templatePath, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    ContentFolder* database = Database(templatePath);
    return database != nullptr ? database->Instantiate(templatePath, &position, &rotation, parent)
                               : nullptr;
}

}  // namespace engine
