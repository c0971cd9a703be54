/*
 * Forwards both forms of Instantiate to the current AssetDatabase, so game code can create objects
 * from templates without holding a database.
 */
#include "engine/assets/assets.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Logs the missing database here, with the template that was asked for, so both callers just pass
// the null on. Failures inside a build are logged by the database itself.
AssetDatabase* Database(const std::string& templatePath) {
    AssetDatabase* database = AssetDatabase::Current();
    if (database == nullptr) {
        Log::Error("cannot instantiate \"%s\": no content is open", templatePath.c_str());
    }
    return database;
}

}  // namespace

GameObject* Assets::Instantiate(const std::string& templatePath, Transform* parent) {
    AssetDatabase* database = Database(templatePath);
    return database != nullptr ? database->Instantiate(templatePath, parent) : nullptr;
}

GameObject* Assets::Instantiate(const std::string& templatePath, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    AssetDatabase* database = Database(templatePath);
    return database != nullptr ? database->Instantiate(templatePath, position, rotation, parent)
                               : nullptr;
}

}  // namespace engine
