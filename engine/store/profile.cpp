/*
 * Keeps one store per service and lends it out by reference; opening again destroys the old store
 * and invalidates those references.
 */
#include "engine/store/profile.h"

#include "engine/core/application.h"

namespace ls {

void ProfileService::OpenFile(const std::filesystem::path& dataDir) {
    store_ = Store::OpenFile(dataDir / kProfileFileName);
}

void ProfileService::OpenMemory() { store_ = Store::OpenMemory(); }

Store& ProfileService::store() {
    // Runs once at most, so later calls see the same values.
    if (!store_) OpenMemory();
    return *store_;
}

Store& Profile() { return Application::Current().GetSubsystem<ProfileService>().store(); }

}  // namespace ls
