/*
 * Keeps one process-wide table of component types, searched by name when content is loaded and by
 * C++ type otherwise. Register owns each ComponentType through the name map, while the type map
 * and all lookups hand out plain pointers to it. Nothing is removed, so those pointers stay valid
 * until static destruction.
 */
#include "engine/content/ComponentRegistry.h"

#include <stdexcept>

namespace eng {
namespace {
struct RegistryData {
    std::map<std::string, std::unique_ptr<ComponentType>> byName;
    std::map<std::type_index, const ComponentType*> byType;
};
RegistryData& Data() {
    // Built on first use, because registrars in other source files run during static
    // initialisation, in no fixed order among them.
    static RegistryData d;
    return d;
}
}  // namespace

void ComponentRegistry::Register(ComponentType type, std::type_index index) {
    auto& d = Data();
    // One class under two names is refused as well as two classes under one.
    if (d.byName.count(type.name) || d.byType.count(index))
        throw std::logic_error("component type '" + type.name + "' is registered twice (XE_COMPONENT)");
    auto owned = std::make_unique<ComponentType>(std::move(type));
    // Must precede the move below, which leaves owned empty; the object's heap address does not
    // change.
    d.byType[index] = owned.get();
    d.byName[owned->name] = std::move(owned);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& d = Data();
    // A full name wins outright, even if it equals another type's short name.
    if (auto it = d.byName.find(name); it != d.byName.end()) return it->second.get();
    const ComponentType* found = nullptr;
    for (auto& [n, t] : d.byName)
        if (t->shortName == name) {
            if (found) return nullptr;  // ambiguous short name
            found = t.get();
        }
    return found;
}

bool ComponentRegistry::IsAmbiguous(const std::string& name) {
    auto& d = Data();
    if (d.byName.count(name)) return false;
    int n = 0;
    for (auto& [full, t] : d.byName)
        if (t->shortName == name) ++n;
    return n > 1;
}

const ComponentType* ComponentRegistry::Find(std::type_index index) {
    auto& d = Data();
    auto it = d.byType.find(index);
    return it == d.byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    // The map makes this order alphabetical by full name, whatever the registration order.
    for (auto& [n, t] : Data().byName) out.push_back(t.get());
    return out;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    const ComponentType* t = Find(name);
    if (!t) return nullptr;
    auto c = t->create();
    Bind(c.get(), t);
    return c;
}

void ComponentRegistry::Bind(Component* c, const ComponentType* type) {
    c->type_ = type;
}

}  // namespace eng
