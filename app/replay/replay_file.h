#pragma once
// A recording of a session: the seed and options it started with, the profile as its first frame found
// it, and every frame's length in real seconds with what came into the game before it from outside (the
// input layer's sources, the UI's pointer and typing events, scene loads asked for, and a scenario's
// direct settings), as text, one item a line:
//
//   longshot-replay 1
//   seed 7
//   pref int Cash 100                 the profile, key by key
//   screen 1280 720                   the screen's size, when it changes
//   load "StoryOne_Levels"
//   button Fire1 down 1               a button held or let go by a source
//   axis-delta "Mouse X" 0.0125
//   ui-down 640 360 0                 a pointer (pixels from the bottom left) and its number
//   frame 0.016666666666666666        closes a frame: its length, and the items above came before it
//   result cash 350                   how the session ended (see replay_summary.h)
//
// Words with spaces are in double quotes; \" \\ and \n stand for a quote, a backslash and a new line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace longshot {

/// One line of a recording, split into words: the item's name first ("button", "frame").
using ReplayItem = std::vector<std::string>;

struct ReplayFile {
    uint32_t seed = 1;
    std::optional<int> quality;
    /// Every line after the header, in order: prefs, frames and their items, results.
    std::vector<ReplayItem> items;
};

/// The line that stands for `words`, quoting what needs it.
std::string ReplayLine(const ReplayItem& words);

/// Splits one line into words (quotes and escapes as above). False for an unclosed quote.
bool SplitReplayLine(const std::string& line, ReplayItem& words);

/// Reads a recording; on a problem (no such file, not a recording, a broken line) returns nothing with
/// `error` saying "FILE:LINE: what".
std::optional<ReplayFile> ReadReplay(const std::filesystem::path& file, std::string& error);

/// Numbers as recordings write them: the shortest text that reads back as the same value.
std::string ReplayNumber(double value);
std::string ReplayNumber(float value);

}  // namespace longshot
