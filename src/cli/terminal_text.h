#pragma once
// Message texts typed on a command line arrive as UTF-8, while the system's
// texts are 8-bit Latin-1 (what the display units draw). A valid UTF-8 text
// whose characters all lie in Latin-1 is converted; anything else (plain
// ASCII, or bytes already in Latin-1) is taken byte for byte.

#include <string>
#include <string_view>

namespace lumicast::cli {

std::string FromTerminalText(std::string_view text);

}  // namespace lumicast::cli
