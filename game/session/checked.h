#pragma once
// Reading authored tables by an index that comes from the profile or from play. An index outside the
// table is an authoring error: the read fails with one log line naming the object and the field, and
// the operation that needed it stops, while the frame goes on.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace game {

/// The element at `index`, or nullptr (after one log line) when there is none.
template <class T>
const T* CheckedAt(const std::vector<T>& table, int64_t index, std::string_view owner,
                   std::string_view field) {
    if (index < 0 || index >= static_cast<int64_t>(table.size())) {
        ls::Log("{}: {} has no entry at index {} (it has {})", owner, field, index, table.size());
        return nullptr;
    }
    return &table[static_cast<std::size_t>(index)];
}

}  // namespace game
