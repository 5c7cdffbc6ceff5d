#pragma once
// The kind of a shootable thing: it decides how the thing registers with the level's target registry
// and what its death reports.

#include <cstdint>
#include <span>

#include "engine/core/enum_names.h"

namespace game {

enum class NPCType : int32_t { Enemy = 0, Civilian = 1, Police = 2, Player = 3, bombBag = 4, explosive = 5 };

inline std::span<const ls::EnumName<NPCType>> EnumNames(NPCType) {
    static constexpr ls::EnumName<NPCType> names[] = {
        {"Enemy", NPCType::Enemy},   {"Civilian", NPCType::Civilian}, {"Police", NPCType::Police},
        {"Player", NPCType::Player}, {"bombBag", NPCType::bombBag},   {"explosive", NPCType::explosive}};
    return names;
}

}  // namespace game
