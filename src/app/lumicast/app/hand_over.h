#pragma once
// A second launch hands its file names to the running console over a local
// socket: "LMC1", NUL, each name followed by NUL, then one more NUL. No
// names means "come to the front".

#include <string>
#include <string_view>
#include <vector>

#include "lumicast/app/console.h"

namespace lumicast::app {

inline constexpr std::size_t kMaxHandOverBytes = 64 * 1024;

std::string EncodeHandOver(const std::vector<std::string>& names);

enum class HandOverStatus { Incomplete, Complete, Invalid };
struct HandOverMessage {
    HandOverStatus status = HandOverStatus::Incomplete;
    std::vector<std::string> names;  // names longer than kMaxFileName are dropped
};
// Decodes what has arrived so far.
HandOverMessage DecodeHandOver(std::string_view bytes);

// "Merge file:\n%s ?" with the names as one line.
std::string MergeQuestion(const std::vector<std::string>& names);

// Raises the console; with names, asks the merge question and on Yes merges
// the messages of each file, then shows the windows.
void HandleHandOver(Console& console, const std::vector<std::string>& names);

}  // namespace lumicast::app
