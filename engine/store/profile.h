#pragma once
// The player's profile as the application holds it: one store, opened by the executable from the data
// folder, or in memory (tests, and the fallback when no file can be had).

#include <filesystem>
#include <memory>

#include "engine/core/subsystem.h"
#include "engine/store/store.h"

namespace ls {

class ProfileService final : public Subsystem {
  public:
    SubsystemOrder order() const override { return SubsystemOrder::Profile; }
    /// Opens `dataDir`/profile.db (see Store::OpenFile for what happens to an unreadable file).
    void OpenFile(const std::filesystem::path& dataDir);
    /// Uses a fresh in-memory store.
    void OpenMemory();
    /// The store; an in-memory one when nothing was opened.
    Store& store();

  private:
    std::unique_ptr<Store> store_;
};

/// The current application's profile store.
Store& Profile();

}  // namespace ls
