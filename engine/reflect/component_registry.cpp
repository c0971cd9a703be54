/*
 * Keeps the process-wide tables behind component registration: content name to type, C++ type to
 * registered name, and C++ enum type to its values. Registration writes them, and the lookups
 * answer null or a fallback name for what was not registered. The type table holds pointers, so
 * fields a builder adds after Add are visible through Find.
 */
#include "engine/reflect/component_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

// Function-local statics, as component types register from other translation units' code at any
// time, including from static initialisers.
std::unordered_map<std::string, ComponentType*>& Types() {
    static std::unordered_map<std::string, ComponentType*> types;
    return types;
}

std::unordered_map<std::type_index, std::string>& Names() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}

std::unordered_map<std::type_index, EnumInfo>& Enums() {
    static std::unordered_map<std::type_index, EnumInfo> enums;
    return enums;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain != nullptr ? plain.get() : mangled;
    const std::size_t colons = name.rfind("::");
    // Drops the namespaces: "engine::Text" gives "Text", and a name without "::" is returned
    // whole.
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    const auto it = Types().find(name);
    return it != Types().end() ? it->second : nullptr;
}

void ComponentRegistry::Add(const std::string& name, ComponentType& type,
                            const std::type_info& info) {
    // A type registered again under a new name gives up its old one.
    std::erase_if(Types(), [&](const auto& entry) { return entry.second == &type; });
    // Assignment, not insertion, so a name already taken now leads to the new type.
    Types()[name] = &type;
    type.name = name;
    Names()[std::type_index(info)] = name;
}

void ComponentRegistry::AddEnum(const std::type_info& type, EnumInfo info) {
    Enums()[std::type_index(type)] = std::move(info);
}

const EnumInfo* FindEnumInfo(const std::type_info& type) {
    const auto it = Enums().find(std::type_index(type));
    // The address stays valid as more enums are added, since rehashing an unordered_map does not
    // move its elements.
    return it != Enums().end() ? &it->second : nullptr;
}

std::string TypeDisplayName(const std::type_info& type) {
    const auto it = Names().find(std::type_index(type));
    return it != Names().end() ? it->second : Demangle(type.name());
}

}  // namespace engine
