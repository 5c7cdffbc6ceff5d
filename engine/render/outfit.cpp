/*
 * Builds the merged meshes that wearers of the same parts share, and loads the outfit assets that
 * name those parts. DressingFor looks in a process-wide cache under a lock and, on a miss, runs
 * each part's pieces through Append into one piece a slot. An outfit's colours enter neither the
 * merge nor the cache key, so outfits that differ only in colour share a dressing.
 */
#include "engine/render/outfit.h"

#include <map>
#include <mutex>

#include "engine/core/asset_loader.h"
#include "engine/core/content_error.h"

namespace ls {

void SlotColor::Describe(Schema& s) { s.Field("slot", slot).Field("color", color); }

void Outfit::Describe(Schema& s) { s.Field("parts", parts).Field("colors", colors); }

namespace {

// A piece's indices count from its own first vertex, so they are shifted by the number of vertices
// already merged: with 100 there, index 3 becomes 103. The base must be read before the insert.
void Append(SkinnedPiece& into, const SkinnedPiece& piece) {
    const auto base = static_cast<uint32_t>(into.mesh.vertices.size());
    into.mesh.vertices.insert(into.mesh.vertices.end(), piece.mesh.vertices.begin(),
                              piece.mesh.vertices.end());
    into.influences.insert(into.influences.end(), piece.influences.begin(), piece.influences.end());
    for (uint32_t i : piece.mesh.indices) into.mesh.indices.push_back(base + i);
    for (uint32_t i : piece.lodIndices) into.lodIndices.push_back(base + i);
}

}  // namespace

std::shared_ptr<const Dressing> DressingFor(const std::shared_ptr<const SkinnedModel>& model,
                                            const std::vector<std::string>& parts) {
    using Key = std::pair<const SkinnedModel*, std::vector<std::string>>;
    static std::mutex lock;
    static std::map<Key, std::weak_ptr<const Dressing>> made;
    const std::lock_guard<std::mutex> hold(lock);
    Key key{model.get(), parts};
    // An entry whose dressing has died locks to null; the dressing is then built afresh and
    // replaces the entry below.
    if (auto found = made.find(key); found != made.end())
        if (auto dressing = found->second.lock()) return dressing;

    auto dressing = std::make_shared<Dressing>();
    for (const std::string& name : parts) {
        const SkinnedPart* part = model ? model->FindPart(name) : nullptr;
        if (!part || part->rigidMesh) {  // a rigid part has no joints to follow
            dressing->missing.push_back(name);
            continue;
        }
        for (const SkinnedPiece& piece : part->pieces) {
            SkinnedPiece* into = nullptr;
            for (SkinnedPiece& p : dressing->pieces)
                if (p.slot == piece.slot) into = &p;
            // The first piece of a slot sets its colour; later ones add only geometry.
            if (!into) {
                into = &dressing->pieces.emplace_back();
                into->slot = piece.slot;
                into->color = piece.color;
            }
            Append(*into, piece);
        }
    }
    std::shared_ptr<const Dressing> shared = std::move(dressing);
    made[key] = shared;
    return shared;
}

void RegisterOutfitLoader() {
    RegisterAssetLoader<Outfit>([](std::string_view path, AssetLoading& loading) {
        auto outfit = std::make_shared<Outfit>();
        const std::string file = std::string(path) + ".json";
        try {
            LayoutOf<Outfit>().Load(outfit.get(), loading.ReadJson(file), loading.references());
        } catch (const ContentError& e) {
            throw ContentError(file + ": " + e.what());
        }
        if (outfit->parts.empty()) throw ContentError(file + ": parts: an outfit wears at least one part");
        return std::shared_ptr<const Outfit>(std::move(outfit));
    });
}

}  // namespace ls
