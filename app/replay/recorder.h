#pragma once
// `--record FILE`: writes a recording of the session (see replay_file.h) as it plays, a frame at a time,
// so that a session that ends badly still leaves what led there. Whatever feeds the game between frames
// is what the recording keeps: the window's SDL events as the input layer and the UI receive them, or a
// scenario's commands; what the game feeds itself during a frame (the touch controls) plays again on
// its own.

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/replay/replay_file.h"
#include "engine/core/event.h"

namespace longshot {

class Recorder {
  public:
    /// Opens `file` for writing and starts listening to the current application's input layer, UI and
    /// scenes; null after one line on `err` when the file cannot be written.
    static std::unique_ptr<Recorder> Open(const std::filesystem::path& file, uint32_t seed,
                                          std::ostream& err);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// Call right before each frame runs: the first writes the profile as it stands.
    void BeforeFrame();
    /// Call right after each frame: writes the frame's length.
    void AfterFrame();
    /// Something set from outside the input layer between frames (a scenario's slider, typing, a profile
    /// value), written as `words`.
    void Note(const ReplayItem& words);
    /// Writes how the session ended (replay_summary.h) and closes the file.
    void Finish();

  private:
    Recorder(std::ofstream out, uint32_t seed);
    void Write(const ReplayItem& words);

    std::ofstream out;
    bool profileWritten = false;
    int screenWidth = 0, screenHeight = 0;
    ReplayItem lastEye{"eye", "none"};
    ls::Subscription loads;
};

}  // namespace longshot
