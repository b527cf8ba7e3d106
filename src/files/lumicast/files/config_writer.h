#pragma once
// The text of a configuration file: the chosen kinds of item, in the order
// and exact form a reader expects (CR LF line ends, an empty line before
// every section header).

#include <string>
#include <string_view>

#include "lumicast/model/system_config.h"

namespace lumicast::files {

class FileProgress;

// Builds the whole file text. withInterface adds [Interface] (complete
// saves only). Progress, when given, gets the writing phases.
std::string BuildConfigText(const SystemConfig& config, ItemSelection selection, bool withInterface,
                            FileProgress* progress = nullptr);

// Line-by-line output of one file: a section header whenever the section
// changes, then "key=value". CR, LF and NUL in values become blanks, so no
// text can start a key or section of its own.
class ConfigTextWriter {
public:
    void value(std::string_view section, std::string_view key, std::string_view value);
    void number(std::string_view section, std::string_view key, unsigned long value);
    void messageList(std::string_view section, std::string_view stem, const MessageList& list);
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    std::string text_;
    std::string lastSection_;
};

}  // namespace lumicast::files
