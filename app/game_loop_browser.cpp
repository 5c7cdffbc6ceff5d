// The browser's frame loop. A page cannot block, so main returns at once and the browser calls back
// every frame. The profile lives in IndexedDB: it is read into the page's file system before the game
// starts, and every frame that changed it is written back, one write-back at a time.

#include <SDL.h>
#include <emscripten.h>

#include <iostream>

#include "app/game_run.h"
#include "engine/store/profile.h"

// app/web/page_library.js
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

// The browser's back button presses the back key for one frame.
bool backKeyHeld = false;

void PushBackKey(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
}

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
    if (backKeyHeld) {
        PushBackKey(SDL_KEYUP);
        backKeyHeld = false;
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

// Called by the page when the player presses the browser's back button.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_press_back() {
    if (backKeyHeld) return;
    PushBackKey(SDL_KEYDOWN);
    backKeyHeld = true;
}

int RunGame(RunOptions options) {
    options.dataDir = kProfileFolder;
    longshot_profile_mount(kProfileFolder);
    // Lives as long as the page.
    auto* state = new BrowserRun{std::move(options)};
    emscripten_set_main_loop_arg(Frame, state, 0, false);
    return 0;
}

}  // namespace longshot
