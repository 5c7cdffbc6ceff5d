/*
 * Switches a scene's environment between variants held in one list, where empty entries are
 * skipped.
 */
#include "game/flow/env_patch_loader.h"

#include "engine/core/schema.h"
#include "game/session/checked.h"

namespace game {

void EnvPatchLoader::Describe(ls::Schema& s) {
    s.Field("patches", patches);
    s.Operation("HideAllPatches", &EnvPatchLoader::HideAllPatches);
    s.Operation("LoadPatch", &EnvPatchLoader::LoadPatch);
}

void EnvPatchLoader::HideAllPatches() {
    for (auto& patch : patches)
        if (patch) patch->SetActive(false);
}

void EnvPatchLoader::LoadPatch(int32_t index) {
    const ls::Handle<ls::GameObject>* chosen = CheckedAt(patches, index, gameObject().name(), "patches");
    // A refused index leaves the patches as they were.
    if (!chosen) return;
    // The chosen patch goes on before the others go off, so there is no step with none shown.
    if (*chosen) (*chosen)->SetActive(true);
    for (std::size_t i = 0; i < patches.size(); ++i)
        if (patches[i]) patches[i]->SetActive(static_cast<int32_t>(i) == index);
}

}  // namespace game
