#pragma once
// Editor fields: each component class (and each nested record) declares its fields once, base
// class fields first, in a static template:
//
//   template <class C> static void DeclareFields(eng::Fields<C>& f) {
//       Base::DeclareFields(f);
//       f("ownState", &C::ownState)("maxStates", &C::maxStates);
//   }
//
// Field kinds and their JSON:
//   bool                     true / false
//   integers, float/double   numbers (an integer field takes integers only, within its range)
//   std::string              "text" (UTF-8)
//   declared enumerations    "MemberName" (XE_ENUM); flag sets (XE_FLAGS) also "A|B", ["A", "B"]
//                            or a number
//   Vec2, Vec3, Rect         [x, y], [x, y] or [x, y, z], [x, y, w, h]
//   Color                    [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB[AA]"
//   std::vector<T>           [ ... ] of T
//   records                  { "field": value } for a struct with DeclareFields
//   eng::Dict<Enum, V>       { "MemberName": V, ... } in content order, each member at most once
//   TemplateRef, SpriteRef,  "Templates/Rooms/c1_Wall", "Sprites/c1/door", "Audio/SE/se_zoom",
//   AudioClipRef, FontRef    "Fonts/DejaVuSans": content paths without extension
//   Ref<GameObject>,         "Root/Child" from a root of the same file, or "./Child", "../Sibling"
//   Ref<SomeComponent>       from the object being decoded (the component: the first of its type)
// null (or "") leaves a reference unset. Fields not given keep the value they were declared with.
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/Dict.h"
#include "engine/content/Enum.h"
#include "engine/content/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Component;

template <class T>
struct FieldCodec;  // static bool Decode(const Json&, T&, LoadContext&)

struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const Json& value, LoadContext& ctx)> decode;
};

template <class C>
class Fields {
public:
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, C> Fields& operator()(const char* name, T Owner::*member) {
        list.push_back({name, [member](void* obj, const Json& v, LoadContext& ctx) {
                            return FieldCodec<T>::Decode(v, static_cast<C*>(obj)->*member, ctx);
                        }});
        return *this;
    }
    std::vector<FieldInfo> list;
};

template <class T>
concept Record = requires(Fields<T>& f) {
    T::DeclareFields(f);
};

// Decodes a JSON object into an object of class C through its declared fields; unknown keys and
// bad values are errors. Returns false on any error.
bool DecodeObjectFields(void* object, const std::vector<FieldInfo>& fields, const Json& value,
                        LoadContext& ctx, const char* skipKeys[] = nullptr);

std::string JsonTypeName(const Json& v);

template <>
struct FieldCodec<bool> {
    static bool Decode(const Json& v, bool& out, LoadContext& ctx) {
        if (!v.is_boolean()) return ctx.Error("expected true or false, got " + JsonTypeName(v)), false;
        out = v.get<bool>();
        return true;
    }
};

template <std::integral T>
requires(!std::same_as<T, bool>) struct FieldCodec<T> {
    static bool Decode(const Json& v, T& out, LoadContext& ctx) {
        if (v.is_number_unsigned()) {
            auto n = v.get<unsigned long long>();
            if (n <= static_cast<unsigned long long>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(n);
                return true;
            }
            return ctx.Error("integer out of range: " + v.dump()), false;
        }
        if (v.is_number_integer()) {
            auto n = v.get<long long>();
            if (n >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                (n < 0 || static_cast<unsigned long long>(n) <=
                              static_cast<unsigned long long>(std::numeric_limits<T>::max()))) {
                out = static_cast<T>(n);
                return true;
            }
            return ctx.Error("integer out of range: " + v.dump()), false;
        }
        return ctx.Error("expected an integer, got " + JsonTypeName(v)), false;
    }
};

template <std::floating_point T>
struct FieldCodec<T> {
    static bool Decode(const Json& v, T& out, LoadContext& ctx) {
        if (!v.is_number()) return ctx.Error("expected a number, got " + JsonTypeName(v)), false;
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return ctx.Error("number out of range: " + v.dump()), false;
        out = static_cast<T>(d);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Decode(const Json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string()) return ctx.Error("expected a string, got " + JsonTypeName(v)), false;
        out = v.get<std::string>();
        return true;
    }
};

template <DeclaredEnum E>
struct FieldCodec<E> {
    static bool DecodeName(const std::string& name, E& out, LoadContext& ctx) {
        if (auto e = EnumFromName<E>(name)) {
            out = *e;
            return true;
        }
        std::string names;
        for (auto& [n, val] : EnumMembers<E>()) names += (names.empty() ? "" : ", ") + n;
        return ctx.Error("unknown member '" + name + "' (members: " + names + ")"), false;
    }
    static bool Decode(const Json& v, E& out, LoadContext& ctx) {
        using U = std::underlying_type_t<E>;
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            if constexpr (EnumTraits<E>::isFlags) {
                U bits = 0;
                size_t start = 0;
                while (start <= s.size()) {
                    size_t bar = s.find('|', start);
                    std::string part =
                        s.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
                    while (!part.empty() && part.back() == ' ') part.pop_back();
                    if (!part.empty()) {
                        E one{};
                        if (!DecodeName(part, one, ctx)) return false;
                        bits = static_cast<U>(bits | static_cast<U>(one));
                    }
                    if (bar == std::string::npos) break;
                    start = bar + 1;
                }
                out = static_cast<E>(bits);
                return true;
            } else {
                return DecodeName(s, out, ctx);
            }
        }
        if constexpr (EnumTraits<E>::isFlags) {
            if (v.is_array()) {
                U bits = 0;
                for (auto& item : v) {
                    E one{};
                    if (!item.is_string()) return ctx.Error("expected member names"), false;
                    if (!DecodeName(item.get<std::string>(), one, ctx)) return false;
                    bits = static_cast<U>(bits | static_cast<U>(one));
                }
                out = static_cast<E>(bits);
                return true;
            }
            if (v.is_number_integer()) {
                U bits{};
                if (!FieldCodec<U>::Decode(v, bits, ctx)) return false;
                out = static_cast<E>(bits);
                return true;
            }
        }
        return ctx.Error("expected a member name of the enumeration, got " + JsonTypeName(v)), false;
    }
};

bool DecodeFloats(const Json& v, float* out, size_t minCount, size_t maxCount, LoadContext& ctx);

template <>
struct FieldCodec<Vec2> {
    static bool Decode(const Json& v, Vec2& out, LoadContext& ctx) {
        float f[2] = {0, 0};
        if (!DecodeFloats(v, f, 2, 2, ctx)) return false;
        out = {f[0], f[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static bool Decode(const Json& v, Vec3& out, LoadContext& ctx) {
        float f[3] = {0, 0, 0};
        if (!DecodeFloats(v, f, 2, 3, ctx)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
};

template <>
struct FieldCodec<Rect> {
    static bool Decode(const Json& v, Rect& out, LoadContext& ctx) {
        float f[4] = {0, 0, 0, 0};
        if (!DecodeFloats(v, f, 4, 4, ctx)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static bool Decode(const Json& v, Color& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Decode(const Json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) return ctx.Error("expected a list, got " + JsonTypeName(v)), false;
        std::vector<T> result;
        result.reserve(v.size());
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
            T item{};
            if (FieldCodec<T>::Decode(v[i], item, ctx))
                result.push_back(std::move(item));
            else
                ok = false;
            ctx.fieldPath.pop_back();
        }
        out = std::move(result);
        return ok;
    }
};

template <Record T>
struct FieldCodec<T> {
    static const std::vector<FieldInfo>& Info() {
        static const std::vector<FieldInfo> info = [] {
            Fields<T> f;
            T::DeclareFields(f);
            return f.list;
        }();
        return info;
    }
    static bool Decode(const Json& v, T& out, LoadContext& ctx) {
        if (!v.is_object())
            return ctx.Error("expected a record (JSON object), got " + JsonTypeName(v)), false;
        return DecodeObjectFields(&out, Info(), v, ctx);
    }
};

template <DeclaredEnum K, class V>
struct FieldCodec<Dict<K, V>> {
    static bool Decode(const Json& v, Dict<K, V>& out, LoadContext& ctx) {
        if (!v.is_object())
            return ctx.Error("expected a dictionary (JSON object), got " + JsonTypeName(v)), false;
        Dict<K, V> result;
        bool ok = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            ctx.fieldPath.push_back("[" + it.key() + "]");
            K key{};
            if (!FieldCodec<K>::DecodeName(it.key(), key, ctx)) {
                ok = false;
            } else if (result.Contains(key)) {
                ctx.Error("duplicate key");
                ok = false;
            } else {
                V val{};
                if (FieldCodec<V>::Decode(it.value(), val, ctx))
                    result.Set(key, std::move(val));
                else
                    ok = false;
            }
            ctx.fieldPath.pop_back();
        }
        out = std::move(result);
        return ok;
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static bool Decode(const Json& v, TemplateRef& out, LoadContext& ctx);
};
template <>
struct FieldCodec<SpriteRef> {
    static bool Decode(const Json& v, SpriteRef& out, LoadContext& ctx);
};
template <>
struct FieldCodec<AudioClipRef> {
    static bool Decode(const Json& v, AudioClipRef& out, LoadContext& ctx);
};
template <>
struct FieldCodec<FontRef> {
    static bool Decode(const Json& v, FontRef& out, LoadContext& ctx);
};

bool DecodeObjectRef(const Json& v, GameObject*& out, LoadContext& ctx);

// A reference to an object of the same file, or to a component of type T on it.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Decode(const Json& v, Ref<T>& out, LoadContext& ctx) {
        GameObject* go = nullptr;
        if (!DecodeObjectRef(v, go, ctx)) return false;
        if (!go) {
            out = Ref<T>();
            return true;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<T>(go);
        } else {
            T* c = go->GetComponent<T>();
            if (!c)
                return ctx.Error("object '" + go->Path() + "' has no component of the field's type"), false;
            out = Ref<T>(c);
        }
        return true;
    }
};

}  // namespace eng
