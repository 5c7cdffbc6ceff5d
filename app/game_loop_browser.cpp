// The browser's frame loop. A page cannot block, so main returns at once and the browser calls back
// every frame. The profile lives in IndexedDB: it is read into the page's file system before the game
// starts, and every frame that changed it is written back, one write-back at a time.

#include <emscripten.h>

#include <iostream>

#include "app/game_run.h"
#include "engine/store/profile.h"

// app/web/profile_library.js
extern "C" {
void longshot_profile_mount(const char* folder);
int longshot_profile_loaded();
int longshot_profile_save();
}

namespace longshot {

namespace {

// Where the page's file system keeps the profile, backed by IndexedDB.
constexpr const char* kProfileFolder = "/profile";

struct BrowserRun {
    RunOptions options;
    std::unique_ptr<GameRun> run;
    std::int64_t savedChanges = 0;  // the profile's change count as last handed to IndexedDB
};

// Starts writing the profile back to IndexedDB when it changed since the last write-back and none is
// under way. The page counts finished write-backs in Module.longshotProfile.saved.
void SaveProfileWhenChanged(BrowserRun& state) {
    const std::int64_t changes = ls::Profile().ChangeCount();
    if (changes == state.savedChanges) return;
    if (longshot_profile_save() == 0) return;  // one is under way; this change goes with the next
    state.savedChanges = changes;
}

void Frame(void* user) {
    auto& state = *static_cast<BrowserRun*>(user);
    if (!state.run) {
        if (longshot_profile_loaded() == 0) return;
        int exitCode = 0;
        state.run = GameRun::Start(state.options, exitCode);
        if (!state.run) {
            emscripten_cancel_main_loop();
            return;
        }
    }
    const bool goesOn = state.run->RunFrame();
    SaveProfileWhenChanged(state);
    if (!goesOn) {
        state.run->Finish();
        state.run.reset();
        emscripten_cancel_main_loop();
    }
}

}  // namespace

int RunGame(RunOptions options) {
    options.dataDir = kProfileFolder;
    longshot_profile_mount(kProfileFolder);
    // Lives as long as the page.
    auto* state = new BrowserRun{std::move(options)};
    emscripten_set_main_loop_arg(Frame, state, 0, false);
    return 0;
}

}  // namespace longshot
