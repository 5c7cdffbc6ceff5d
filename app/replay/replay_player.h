#pragma once
// `longshot replay FILE`: plays a recording (replay_file.h) headless, on a profile in memory set as the
// recording's first frame found it, frame by frame with each frame's recorded length and what came in
// before it; then prints how it ended (replay_summary.h) and compares that with what the recording
// says its session ended with.

#include <filesystem>
#include <iosfwd>

#include "app/options.h"

namespace longshot {

/// 0 when the replay ended as the recorded session did (or the recording holds no ending: a session
/// that crashed), 1 when it ended otherwise or the file is no recording, after saying so on `err`.
int RunReplay(const std::filesystem::path& file, RunOptions options, std::ostream& out, std::ostream& err);

}  // namespace longshot
