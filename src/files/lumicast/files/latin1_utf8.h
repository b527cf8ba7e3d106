#pragma once
// The configuration's texts are 8-bit Latin-1 (what the display units draw);
// databases and the tools that read them expect UTF-8. Texts are converted
// where they cross to and from the database driver.

#include <cstddef>
#include <string>
#include <string_view>

namespace lumicast::files {

// Every Latin-1 byte as its UTF-8 form.
std::string Latin1ToUtf8(std::string_view latin1);

struct Latin1Text {
    std::string text;
    unsigned unconvertible = 0;  // characters outside Latin-1, kept as '?'
    bool cut = false;            // more characters followed than were kept
};

// UTF-8 as Latin-1, at most maxChars characters. A text that is not valid
// UTF-8 is taken as Latin-1 already, byte for byte: databases written before
// the texts were converted still read back as they were written.
Latin1Text Utf8ToLatin1(std::string_view utf8, std::size_t maxChars = std::string_view::npos);

// The text without a character cut short at its end, as a buffer too small
// for the value leaves it.
std::string_view WithoutCutCharacter(std::string_view utf8);

}  // namespace lumicast::files
