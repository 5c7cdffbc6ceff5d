#pragma once
// Enums authored by name in content files. Next to an enum, declare its table and a finder that
// argument-dependent lookup reaches:
//
//   enum class NPCType { Enemy = 0, Civilian = 1 };
//   inline std::span<const ls::EnumName<NPCType>> EnumNames(NPCType) {
//       static constexpr ls::EnumName<NPCType> names[] = {{"Enemy", NPCType::Enemy}, {"Civilian",
//       NPCType::Civilian}}; return names;
//   }

#include <span>
#include <string_view>

namespace ls {

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

/// The authored name of `value`, or an empty view for a value outside the table.
template <NamedEnum E>
std::string_view EnumToName(E value) {
    for (const auto& entry : EnumNames(E{}))
        if (entry.value == value) return entry.name;
    return {};
}

}  // namespace ls
