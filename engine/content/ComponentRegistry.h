#pragma once
// Component classes by type name: a factory, the editor fields (base class first) and the methods
// that can be called by name after a delay (Component::Invoke). Register a class once, in its .cpp:
//
//   XE_COMPONENT(Trevalo::Scripts::Managers::StateManager, "Trevalo.Scripts.Managers.StateManager")
//
// A class may declare `template <class C> static void DeclareFields(eng::Fields<C>&)` and
// `static void DeclareMethods(eng::Methods<Class>&)` (or a template over C, so that a derived
// class can call its base's declaration first, as with fields):
//
//   static void DeclareMethods(eng::Methods<AdmobManager>& m) { m("RequestInterstitial",
//   &AdmobManager::RequestInterstitial); }
//
// Registering two classes under one name is a programming error (std::logic_error at start-up).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace eng {

struct ComponentType {
    std::string name;       // full name, "Trevalo.Scripts.Managers.StateManager"
    std::string shortName;  // last segment, "StateManager"
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component*)>> methods;
};

template <class C>
class Methods {
public:
    template <class Owner>
    requires std::is_base_of_v<Owner, C> Methods& operator()(const char* name, void (Owner::*method)()) {
        map[name] = [method](Component* c) { (static_cast<C*>(c)->*method)(); };
        return *this;
    }
    std::map<std::string, std::function<void(Component*)>> map;
};

class ComponentRegistry {
public:
    static void Register(ComponentType type, std::type_index index);
    // By full name, or by short name when that is unique.
    static const ComponentType* Find(const std::string& name);
    // No full name matches and several types share this short name.
    static bool IsAmbiguous(const std::string& name);
    static const ComponentType* Find(std::type_index index);
    static std::vector<const ComponentType*> All();
    // Creates a component by type name; nullptr for an unknown name.
    static std::unique_ptr<Component> Create(const std::string& name);
    static void Bind(Component* c, const ComponentType* type);
};

template <class T>
concept HasFields = requires(Fields<T>& f) {
    T::DeclareFields(f);
};
template <class T>
concept HasMethods = requires(Methods<T>& m) {
    T::DeclareMethods(m);
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentType t;
        t.name = name;
        auto dot = t.name.find_last_of('.');
        t.shortName = dot == std::string::npos ? t.name : t.name.substr(dot + 1);
        t.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (HasFields<T>) {
            Fields<T> f;
            T::DeclareFields(f);
            t.fields = std::move(f.list);
        }
        if constexpr (HasMethods<T>) {
            Methods<T> m;
            T::DeclareMethods(m);
            t.methods = std::move(m.map);
        }
        ComponentRegistry::Register(std::move(t), std::type_index(typeid(T)));
    }
};

}  // namespace eng

#define XE_CONCAT_INNER(a, b) a##b
#define XE_CONCAT(a, b) XE_CONCAT_INNER(a, b)
#define XE_COMPONENT(Class, Name) \
    static const ::eng::ComponentRegistrar<Class> XE_CONCAT(xe_component_registrar_, __LINE__){Name};
