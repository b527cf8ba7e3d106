/*
 * Packs file names into one byte message, unpacks such a message, and offers to merge the named
 * files. After the magic, each name ends in a zero byte and an empty name ends the list. A message
 * may be decoded while still arriving: its status becomes Complete only once that end is found.
 */
#include "lumicast/app/hand_over.h"

#include <algorithm>

#include "lumicast/app/command_line.h"
#include "lumicast/app/startup.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::app {
namespace {

// The length is given because the magic includes its zero byte, where a plain literal would stop.
constexpr std::string_view kMagic{"LMC1\0", 5};

}  // namespace

std::string EncodeHandOver(const std::vector<std::string>& names) {
    std::string bytes(kMagic);
    for (const std::string& n : names) {
        if (n.empty()) continue;  // an empty name would end the list
        bytes += n;
        bytes += '\0';
    }
    bytes += '\0';
    return bytes;
}

HandOverMessage DecodeHandOver(std::string_view bytes) {
    HandOverMessage msg;
    if (bytes.size() > kMaxHandOverBytes) {
        msg.status = HandOverStatus::Invalid;
        return msg;
    }
    // Compares only the bytes present, so a short but matching start isn't called invalid.
    const std::size_t head = std::min(bytes.size(), kMagic.size());
    if (bytes.substr(0, head) != kMagic.substr(0, head)) {
        msg.status = HandOverStatus::Invalid;
        return msg;
    }
    if (bytes.size() < kMagic.size()) return msg;
    std::size_t pos = kMagic.size();
    while (true) {
        const std::size_t end = bytes.find('\0', pos);
        if (end == std::string_view::npos) {
            // Decoding restarts from the beginning each time, so partial results are dropped.
            msg.names.clear();
            return msg;  // the rest has not arrived
        }
        if (end == pos) break;
        // An overlong name is left out; the others still count.
        if (end - pos <= kMaxFileName) msg.names.emplace_back(bytes.substr(pos, end - pos));
        pos = end + 1;
    }
    msg.status = HandOverStatus::Complete;
    return msg;
}

std::string MergeQuestion(const std::vector<std::string>& names) {
    std::string line;
    for (const std::string& n : names) {
        if (!line.empty()) line += ' ';
        line += n;
    }
    return PrintfDynamic(str::Text(str::kMergeFileQuestion).data(), line.c_str());
}

void HandleHandOver(Console& c, const std::vector<std::string>& names) {
    c.services.windows.raiseConsole(c.config);
    if (names.empty()) return;
    if (c.services.prompt.ask(Caption::Confirm, MergeQuestion(names), Buttons::YesNo) != Answer::Yes) return;
    for (const std::string& n : names) c.services.files.openConfigFile(c.config, OpenMode::MergeMessages, n);
    ShowMainWindows(c);
}

}  // namespace lumicast::app
