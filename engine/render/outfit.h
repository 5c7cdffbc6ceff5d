#pragma once
// What a person wears: the parts of a skinned model (a body, the head, a hair style, a jacket, a cap)
// and the colours of its slots. Outfits are assets, "@outfits/police" is content/outfits/police.json:
//
//   { "parts": ["body_man", "head", "hair_short", "police"],
//     "colors": [{"slot": "top", "color": [0.169, 0.247, 0.451, 1]}, {"slot": "hat", "color": [0.114, 0.153,
//     0.278, 1]}]}
//
// A Dressing is the worn parts merged slot by slot, one piece a slot, shared by everyone who wears them.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/schema.h"
#include "engine/render/skinned_model.h"

namespace ls {

/// A colour slot of a model and its colour.
struct SlotColor {
    std::string slot;
    Color color;
    /// Fields "slot", "color".
    void Describe(Schema& s);
};

struct Outfit {
    /// Names of the model's parts worn.
    std::vector<std::string> parts;
    /// Colours of slots; slots not named keep the model's.
    std::vector<SlotColor> colors;
    /// Fields "parts", "colors".
    void Describe(Schema& s);
};

/// The worn parts' pieces merged by slot, in the order the slots first appear.
struct Dressing {
    std::vector<SkinnedPiece> pieces;
    /// Names of parts the model lacks (worn as nothing).
    std::vector<std::string> missing;
};

/// The dressing of `parts` on `model`, made once and shared while anyone holds it.
std::shared_ptr<const Dressing> DressingFor(const std::shared_ptr<const SkinnedModel>& model,
                                            const std::vector<std::string>& parts);

/// Makes "@outfits/NAME" load content/outfits/NAME.json.
void RegisterOutfitLoader();

}  // namespace ls
