#pragma once
// Sets the face of its object's label when the object becomes active. The UI has two faces, the
// regular and the bold one, so the font is named by its face.

#include <span>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/ui/graphics.h"

namespace game {

/// The UI's font faces.
enum class FontFace { Regular, Bold };

inline std::span<const ls::EnumName<FontFace>> EnumNames(FontFace) {
    static constexpr ls::EnumName<FontFace> names[] = {{"Regular", FontFace::Regular},
                                                       {"Bold", FontFace::Bold}};
    return names;
}

class FontFix : public ls::Component {
  public:
    FontFace theFont = FontFace::Regular;

    void Describe(ls::Schema& s);
    void OnEnable();
};

}  // namespace game
