#pragma once

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// The project's tags and its 32 named layers; content declares them, code looks them up by name.
class TagManager {
  public:
    TagManager();

    void SetLayerName(int layer, const std::string& layerName);
    void AddTag(const std::string& tag);
    bool HasTag(const std::string& tag) const;
    // -1 when no layer has that name.
    int NameToLayer(const std::string& layerName) const;
    const std::string& LayerToName(int layer) const;
    const std::vector<std::string>& Tags() const { return tags_; }

  private:
    std::array<std::string, 32> layers_;
    // In the order added, for messages; the set answers HasTag without a search, so a project
    // of many tags is read in time linear in them.
    std::vector<std::string> tags_;
    std::unordered_set<std::string> known_;
};

class LayerMask {
  public:
    static int NameToLayer(const std::string& layerName);
    static std::string LayerToName(int layer);
};

}  // namespace engine
