#pragma once
// Wiring of an application: every type content files may name, and the services of a run.

#include <string>

#include "app/options.h"

namespace longshot {

/// Registers every component type, data asset and asset loader of the engine and the game. Idempotent.
void RegisterAllTypes();

/// Installs the subsystems of a run in the current application: content folder, profile, services,
/// audio, input, UI, the renderer (drawing nothing until a window is attached), scenes. Headless runs
/// get a silent audio device. Returns what stops the game from running ("physics/layers.json: no such
/// file"), or nothing when all is well.
std::string ConfigureApplication(const RunOptions& options);

}  // namespace longshot
