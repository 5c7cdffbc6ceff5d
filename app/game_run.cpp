#include "app/game_run.h"

#include <fmt/format.h>

#include <iostream>

#include "app/setup.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"

namespace longshot {

namespace {

// Whether the run has reached the frame or time limit the options set.
bool LimitReached(const RunOptions& options, long framesRun) {
    if (options.frames && framesRun >= *options.frames) return true;
    if (options.seconds && ls::Time::RealTime() + 1e-6 >= *options.seconds) return true;
    return false;
}

void PrintHeartbeat(long framesRun) {
    auto& app = ls::Application::Current();
    std::cout << fmt::format("[{:7.2f}s] frame {}, scene {}, {} objects, time scale {}\n", ls::Time::RealTime(),
                             framesRun, app.GetSubsystem<ls::SceneManager>().activeSceneName(), app.objectCount(),
                             ls::Time::TimeScale());
}

}  // namespace

int RunGame(const RunOptions& options) {
    ls::Application app;
    RegisterAllTypes();
    ConfigureApplication(options);
    auto& scenes = app.GetSubsystem<ls::SceneManager>();
    ls::Subscription announce;
    if (options.verbose)
        announce = scenes.sceneLoaded.Subscribe([](const std::string& name) { std::cout << "scene " << name << " loaded\n"; });

    const bool started = options.scene.empty() ? scenes.LoadScene(0) : scenes.LoadScene(options.scene);
    if (!started) {
        std::cerr << "longshot: the first scene could not be loaded (see the lines above)\n";
        return 1;
    }
    if (options.verbose && !options.frames && !options.seconds)
        std::cout << "running headless until the game quits (give --frames or --seconds to stop sooner)\n";

    long framesRun = 0;
    float nextBeat = 0;
    auto& platform = app.GetSubsystem<ls::Platform>();
    while (!LimitReached(options, framesRun) && !platform.quitRequested()) {
        app.RunFrame();
        ++framesRun;
        if (options.verbose && ls::Time::RealTime() >= nextBeat) {
            PrintHeartbeat(framesRun);
            nextBeat += 1.0f;
        }
    }
    if (options.verbose) std::cout << "stopped after " << framesRun << " frames\n";
    return 0;
}

}  // namespace longshot
