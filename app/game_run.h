#pragma once
// A run of the game: the first scene (or the one asked for), then frames until the run is over.

#include <filesystem>
#include <memory>

#include "app/game_window.h"
#include "app/options.h"
#include "app/replay/recorder.h"
#include "engine/core/application.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/effects/fps_display.h"

namespace longshot {

/// One run of the game, a frame at a time, so that a desktop loop and a browser's frame callback drive
/// the same code.
class GameRun {
  public:
    /// Sets the application up as `options` ask and loads the first scene. With `range` it opens the
    /// firing range of the story-one scene on a profile in memory. Returns null, with the reason on
    /// stderr and the exit code in `exitCode`, when the game cannot start.
    static std::unique_ptr<GameRun> Start(RunOptions options, int& exitCode);
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Runs one frame (waiting for it to be due in a window). Returns false, running none, once the run
    /// is over: its frame or time limit reached, the game quit or the window closed.
    bool RunFrame();
    /// RunFrame in two halves, for a loop that may hold a frame's drawing back: UpdateFrame runs the
    /// frame up to its drawing (false, running nothing, once the run is over), DrawFrame the rest.
    bool UpdateFrame();
    void DrawFrame();
    /// Ends the run; returns the process exit code (1 when the screenshot asked for was not saved).
    int Finish();

  private:
    explicit GameRun(RunOptions options);
    bool Begin();

    RunOptions options;
    ls::Application app;
    // After the application, so that they close first.
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<GameWindow> window;
    ls::Handle<game::FPSDisplay> frameTime;
    ls::Subscription announce;
    std::filesystem::file_time_type shotBefore;
    long framesRun = 0;
    float nextBeat = 0;
};

/// Plays the game as the options ask, frame after frame until the run is over; returns the process
/// exit code.
int RunGame(RunOptions options);

}  // namespace longshot
