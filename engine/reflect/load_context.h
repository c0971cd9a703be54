#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/result.h"

namespace engine {

class ContentFolder;
class GameObject;

// What a field being read may ask about the file it comes from: the objects its local ids name,
// and the templates of the content. Field values that name ids are read only once every object
// of the file exists, so a reference may point forwards in the file.
class LoadContext {
  public:
    using Ids = std::unordered_map<std::string, GameObject*>;

    // Either may be null: no ids resolve, or no template exists.
    LoadContext(ContentFolder* database, const Ids* ids) : database_(database), ids_(ids) {}

    GameObject* FindLocal(const std::string& id) const;
    // Whether `path` names a template of the content, and why it does not.
    Status CheckTemplate(const std::string& path) const;
    // Whether that template's root object carries a component of the type named.
    Status CheckTemplateRoot(const std::string& path, const std::string& typeName) const;

    ContentFolder* database() const { return database_; }
    void SetIds(const Ids* ids) { ids_ = ids; }

  private:
    ContentFolder* database_;
    const Ids* ids_;
};

}  // namespace engine
