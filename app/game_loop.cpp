// The desktop's frame loop: frames one after another until the run is over.

#include "app/game_run.h"

namespace longshot {

int RunGame(RunOptions options) {
    int exitCode = 0;
    std::unique_ptr<GameRun> run = GameRun::Start(std::move(options), exitCode);
    if (!run) return exitCode;
    while (run->RunFrame()) {
    }
    return run->Finish();
}

}  // namespace longshot
