/*
 * Carries a run from its options to its exit code. Start builds the object and lets Begin set up
 * the profile, recorder, window and first scene; any failure there gives the caller no run at all.
 * After that UpdateFrame and DrawFrame must alternate, and Finish closes the run. The count of
 * drawn frames ties them together: it decides the frame limit, the moment of the screenshot and
 * what Finish reports.
 */
#include "app/game_run.h"

#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/game_window.h"
#include "app/replay/recorder.h"
#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "game/effects/fps_display.h"
#include "game/profile/player_prefs_manager.h"
#include "game/stories/stories.h"
#include "game/stories/story.h"

namespace longshot {

namespace {

// The firing range: a level of the story-one scene after its missions and the survival run.
constexpr const char* kFiringRangeScene = "StoryOne_Levels";

// Whether the run has reached the frame or time limit the options set.
bool LimitReached(const RunOptions& options, long framesRun) {
    // `framesRun` counts frames already drawn: with a limit of 3 the calls at 0, 1 and 2 go on and
    // the one at 3 stops.
    if (options.frames && framesRun >= *options.frames) return true;
    // The small margin absorbs rounding in the summed frame times: a clock at 1.9999999 counts as
    // 2 seconds instead of costing one more frame.
    if (options.seconds && ls::Time::RealTime() + 1e-6 >= *options.seconds) return true;
    return false;
}

void PrintHeartbeat(long framesRun) {
    auto& app = ls::Application::Current();
    std::cout << fmt::format(
        "[{:7.2f}s] frame {}, scene {}, {} objects, time scale {}\n", ls::Time::RealTime(), framesRun,
        app.GetSubsystem<ls::SceneManager>().activeSceneName(), app.objectCount(), ls::Time::TimeScale());
}

// When the screenshot file was last written, to tell a fresh screenshot from an old file.
std::filesystem::file_time_type WrittenAt(const std::filesystem::path& file) {
    // The error_code form does not throw for a missing file. The earliest time then stands for "no
    // file", which differs from the time of a file written later.
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    return error ? std::filesystem::file_time_type::min() : time;
}

}  // namespace

std::unique_ptr<GameRun> GameRun::Start(RunOptions options, int& exitCode) {
    // Set once for every failure below and not cleared on success, so it means something only when
    // the returned pointer is null.
    exitCode = 1;
    if (options.headless && !options.screenshot.empty()) {
        std::cerr << "longshot: --screenshot needs the window; leave out --headless\n";
        return nullptr;
    }
    if (options.range) {
        // The range is played from a profile of its own, so trying the rifle never touches the player's.
        options.scene = kFiringRangeScene;
        // Has to be set before the options move into the run, as Begin works from the run's own
        // copy.
        options.keepProfileInMemory = true;
    }
    // The constructor is private, so make_unique cannot reach it. If Begin fails, the half-built
    // run is destroyed on return, with whatever it had opened.
    std::unique_ptr<GameRun> run(new GameRun(std::move(options)));
    return run->Begin() ? std::move(run) : nullptr;
}

// The body runs once the `app` member exists and before Begin configures it or loads anything.
GameRun::GameRun(RunOptions runOptions) : options(std::move(runOptions)) { RegisterAllTypes(); }

bool GameRun::Begin() {
    // An empty string means success; otherwise it is the reason to print.
    if (const std::string problem = ConfigureApplication(options); !problem.empty()) {
        std::cerr << "longshot: " << problem << "\n";
        return false;
    }
    if (options.range) {
        int32_t rangeLevel = -1;
        // A content error is caught here so that it ends as one line on stderr and a null run, not
        // as an exception leaving Start.
        try {
            rangeLevel = ls::Application::Current()
                             .GetSubsystem<ls::Assets>()
                             .Load<game::Stories>("data/stories")
                             ->storyOne.firingRangeIndex();
        } catch (const ls::ContentError& e) {
            std::cerr << "longshot: " << e.what() << "\n";
            return false;
        }
        if (rangeLevel < 0) {
            std::cerr << "longshot: data/stories.json: story one has no firing range\n";
            return false;
        }
        // First-run values go in before the map and level, so the range's own choice is written
        // last, and all of it before the scene loads below.
        game::PlayerPrefsManager::InitialiseFirstRun(0);
        game::PlayerPrefsManager::SetSMap(game::kStoryOneMap);
        game::PlayerPrefsManager::SetCurrentLevelOfStoryOne(rangeLevel);
    }
    // The assignment sits inside the condition: without --record nothing is opened, and a recorder
    // that fails to open ends the start.
    if (!options.record.empty() &&
        !(recorder = Recorder::Open(options.record, static_cast<uint32_t>(options.seed), std::cerr)))
        return false;
    // `window` stays null in a headless run; UpdateFrame and Finish test it to tell the two kinds
    // of run apart.
    if (!options.headless) {
        window = GameWindow::Open(std::cerr);
        if (!window) return false;
    }
    // The frame-time overlay outlives the scenes; F3 switches it on and off.
    ls::GameObject* overlay = ls::GameObject::Create("FrameTime");
    overlay->SetSurvivesSceneChange(true);
    overlay->AddComponent<game::FPSDisplay>()->SetEnabled(options.frameTime);
    frameTime = ls::Handle<game::FPSDisplay>(overlay->GetComponent<game::FPSDisplay>());

    auto& scenes = app.GetSubsystem<ls::SceneManager>();
    // Subscribed before the load below, so that the first scene can be announced too.
    if (options.verbose)
        announce = scenes.sceneLoaded.Subscribe(
            [](const std::string& name) { std::cout << "scene " << name << " loaded\n"; });
    const bool started = options.scene.empty() ? scenes.LoadScene(0) : scenes.LoadScene(options.scene);
    if (!started) {
        std::cerr << "longshot: the first scene could not be loaded (see the lines above)\n";
        return false;
    }
    if (options.verbose && !options.frames && !options.seconds)
        std::cout << (window ? "running until the window is closed\n"
                             : "running headless until the game quits (give --frames or --seconds to stop "
                               "sooner)\n");
    // Taken before any frame has run. Finish compares against it, so a file left by an earlier run
    // is not mistaken for this run's screenshot.
    shotBefore = WrittenAt(options.screenshot);
    return true;
}

bool GameRun::RunFrame() {
    if (!UpdateFrame()) return false;
    DrawFrame();
    return true;
}

bool GameRun::UpdateFrame() {
    // Limits and a quit are tested before BeginFrame, so a finished run neither waits for another
    // frame nor takes more window events.
    if (LimitReached(options, framesRun) || app.GetSubsystem<ls::Platform>().quitRequested()) return false;
    if (window && !window->BeginFrame()) return false;
    // Asked for before the last frame is updated and drawn: with --frames 10 that is when 9 are
    // done. Without a frame limit the comparison is false and no request is made.
    if (!options.screenshot.empty() && framesRun + 1 == options.frames)
        app.GetSubsystem<ls::RenderSystem>().RequestScreenshot(options.screenshot.string());
    // Comes before the application's update; its counterpart AfterFrame follows the drawing, so
    // the pair encloses the whole frame.
    if (recorder) recorder->BeforeFrame();
    app.UpdateFrame();
    return true;
}

void GameRun::DrawFrame() {
    app.DrawFrame();
    if (recorder) recorder->AfterFrame();
    // Counted here and not in UpdateFrame, so a frame whose drawing is held back does not count
    // until it is drawn.
    ++framesRun;
    // The frame is already drawn at this point, so the switch shows from the next one.
    if (frameTime && ls::Input().GetKeyDown(ls::KeyCode::F3)) frameTime->SetEnabled(!frameTime->enabled());
    if (options.verbose && ls::Time::RealTime() >= nextBeat) {
        PrintHeartbeat(framesRun);
        // Steps by whole seconds instead of restarting from the current time, so beats do not
        // drift. After a stall they catch up one per frame: at 3.2 s with the next beat due at 1,
        // this frame and the next two each print.
        nextBeat += 1.0f;
    }
}

int GameRun::Finish() {
    if (options.verbose) {
        std::cout << "stopped after " << framesRun << " frames";
        // What the last frame drew, the same line natively and in the browser (scripts/web_bench).
        if (window) {
            const ls::FrameStats stats = app.GetSubsystem<ls::RenderSystem>().stats();
            std::cout << fmt::format(", the last with {} draw calls and {} triangles", stats.drawCalls,
                                     stats.triangles);
        }
        std::cout << "\n";
    }
    // Closed before the screenshot check, so the recording is finished even when that check
    // returns 1.
    if (recorder) recorder->Finish();
    // An unchanged time means nothing was written. If 7 of 10 frames ran, the request in
    // UpdateFrame was never reached, and the message says the window closed first.
    if (!options.screenshot.empty() && WrittenAt(options.screenshot) == shotBefore) {
        std::cerr << "longshot: no screenshot was saved as " << options.screenshot.string()
                  << (framesRun < options.frames ? " (the window closed first)" : " (see the lines above)")
                  << "\n";
        return 1;
    }
    return 0;
}

}  // namespace longshot
