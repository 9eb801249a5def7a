#pragma once
// Names of enumeration members for content and logs. A game enumeration declares its members once:
//   XE_ENUM(Trevalo::Scripts::State::StateName, {"NoSet", StateName::NoSet}, ...)
// Content names members by name ("IsGetMatch"); flag sets also take "MOVE|FADE", a list of names,
// or a number.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

template <class E>
struct EnumTraits {
    static constexpr bool declared = false;
};

template <class E>
concept DeclaredEnum = std::is_enum_v<E> && EnumTraits<E>::declared;

template <DeclaredEnum E>
const std::vector<std::pair<std::string, E>>& EnumMembers() {
    return EnumTraits<E>::Members();
}

// The member's name, or its number when it has none (an out-of-range value).
template <DeclaredEnum E>
std::string EnumName(E value) {
    for (auto& [n, v] : EnumMembers<E>())
        if (v == value) return n;
    return std::to_string(static_cast<long long>(value));
}

template <DeclaredEnum E>
std::optional<E> EnumFromName(const std::string& name) {
    for (auto& [n, v] : EnumMembers<E>())
        if (n == name) return v;
    return std::nullopt;
}

template <DeclaredEnum E>
bool EnumIsMember(E value) {
    for (auto& [n, v] : EnumMembers<E>())
        if (v == value) return true;
    return false;
}

}  // namespace eng

#define XE_ENUM_IMPL(E, flags, ...)                                            \
    template <>                                                                \
    struct eng::EnumTraits<E> {                                                \
        static constexpr bool declared = true;                                 \
        static constexpr bool isFlags = flags;                                 \
        static const std::vector<std::pair<std::string, E>>& Members() {       \
            static const std::vector<std::pair<std::string, E>> m{__VA_ARGS__}; \
            return m;                                                          \
        }                                                                      \
    };

#define XE_ENUM(E, ...) XE_ENUM_IMPL(E, false, __VA_ARGS__)
#define XE_FLAGS(E, ...) XE_ENUM_IMPL(E, true, __VA_ARGS__)
