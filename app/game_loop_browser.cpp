// The browser's frame loop. A page cannot block, so main returns at once and the browser calls back
// every frame. The profile lives in IndexedDB: it is read into the page's file system before the game
// starts, and a frame that changed it is drawn only once the change has been written back, so that a
// coin the player sees is a stored coin. The write-backs themselves queue in the page, one at a time.

#include <SDL.h>
#include <emscripten.h>

#include <iostream>

#include "app/game_run.h"
#include "engine/core/application.h"
#include "engine/platform/platform.h"
#include "engine/store/profile.h"
#include "game/profile/player_prefs_manager.h"

// app/web/page_library.js
extern "C" {
void longshot_profile_mount(const char* folder);
int longshot_profile_loaded();
void longshot_profile_save(double changes);
int longshot_profile_settled(double changes);
void longshot_page_leave();
int longshot_device_quality();
}

namespace longshot {

namespace {

// Where the page's file system keeps the profile, backed by IndexedDB.
constexpr const char* kProfileFolder = "/profile";

struct BrowserRun {
    RunOptions options;
    std::unique_ptr<GameRun> run;
    std::int64_t handedChanges = 0;  // the profile's change count as last handed to the page to store
    bool drawHeld = false;           // the frame's update changed the profile: drawn once that is stored
    bool firstStart = false;         // the profile was new: its first quality is the device's
    bool firstFrameDrawn = false;
};

// The page's one run; lives as long as the page.
BrowserRun* browserRun = nullptr;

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

// Hands the page the profile's change count when it moved since the last hand-over; true when it did.
bool HandOverProfileChanges(BrowserRun& state) {
    const std::int64_t changes = ls::Profile().ChangeCount();
    if (changes == state.handedChanges) return false;
    state.handedChanges = changes;
    longshot_profile_save(static_cast<double>(changes));
    return true;
}

// A new profile's first-run values set the lowest quality; the page raises it where the device can draw
// more. Only once, when the first run filled the profile: a quality the player picks stays theirs.
void StartQualityFromDevice(BrowserRun& state) {
    if (game::PlayerPrefsManager::GetFirstRun() == 0) return;
    state.firstStart = false;
    const int quality = longshot_device_quality();
    game::PlayerPrefsManager::SetQuality(quality);
    ls::Application::Current().GetSubsystem<ls::Platform>().SetQualityLevel(quality);
}

void SetFrameHeld(BrowserRun& state, bool held) {
    state.drawHeld = held;
    // For the page's tests: while a frame is held, what the game holds is not yet what the screen shows.
    EM_ASM({ Module.longshotFrameHeld = !!$0; }, held);
}

void DrawFrame(BrowserRun& state) {
    state.run->DrawFrame();
    if (!state.firstFrameDrawn) {
        state.firstFrameDrawn = true;
        // When the first frame was drawn, in the page's clock (scripts/web_bench).
        EM_ASM(Module.longshotFirstFrame = performance.now());
    }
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
        // A quality asked for on the command line (the page's `arg` values) stands.
        state.firstStart = game::PlayerPrefsManager::GetFirstRun() == 0 && !state.options.quality;
    }
    if (state.drawHeld) {
        if (longshot_profile_settled(static_cast<double>(state.handedChanges)) == 0) return;
        SetFrameHeld(state, false);
        DrawFrame(state);
        return;
    }
    if (backKeyHeld) {
        PushBackKey(SDL_KEYUP);
        backKeyHeld = false;
    }
    if (!state.run->UpdateFrame()) {
        // The player quit: the game closes its files, the page stores what closing wrote and leaves.
        state.run->Finish();
        state.run.reset();
        emscripten_cancel_main_loop();
        longshot_page_leave();
        return;
    }
    if (state.firstStart) StartQualityFromDevice(state);
    if (HandOverProfileChanges(state)) {
        SetFrameHeld(state, true);
        return;
    }
    DrawFrame(state);
}

}  // namespace

// Called by the page when the player presses the browser's back button.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_press_back() {
    if (backKeyHeld) return;
    PushBackKey(SDL_KEYDOWN);
    backKeyHeld = true;
}

// Called by the page when the tab is hidden or left: whatever the profile holds goes to IndexedDB now,
// since a hidden tab runs no frame that would hand it over.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_profile_flush() {
    if (browserRun && browserRun->run) HandOverProfileChanges(*browserRun);
}

int RunGame(RunOptions options) {
    options.dataDir = kProfileFolder;
    longshot_profile_mount(kProfileFolder);
    browserRun = new BrowserRun{std::move(options)};
    emscripten_set_main_loop_arg(Frame, browserRun, 0, false);
    return 0;
}

}  // namespace longshot
